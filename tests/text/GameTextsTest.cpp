/*
 * Pins the game's texts by language index: labels, hints, guide and stage captions, the launch
 * caption and the quality caption. Label lookups give an empty optional for a bad index, while the
 * quality caption falls back to Japanese.
 */
#include "text/GameTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(GameTexts, EveryLabelHasATextInEveryLanguageExceptTheJapaneseGuideCaption) {
  for (int sub = 0; sub < text::LANGUAGE_COUNT; ++sub)
    for (int i = 0; i < text::GAME_LABEL_COUNT; ++i) {
      SCOPED_TRACE(testing::Message() << "label " << i << " language " << sub);
      const auto label = text::GameLabel(i, sub);
      if (i == 3 && sub == text::JAPANESE) {
        EXPECT_FALSE(label);
      } else {
        // Stops the test before the next line would dereference an empty optional.
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->empty());
      }
    }
}

// Labels 5, 6 and 7 are compared with each other in each language; only the Japanese wording is
// spelled out.
TEST(GameTexts, TheThreeNoneLeftMarkersReadAlike) {
  for (int sub = 0; sub < text::LANGUAGE_COUNT; ++sub) {
    EXPECT_EQ(text::GameLabel(5, sub), text::GameLabel(6, sub));
    EXPECT_EQ(text::GameLabel(5, sub), text::GameLabel(7, sub));
  }
  EXPECT_EQ(text::GameLabel(5, text::JAPANESE), "もう\nないよ");
}

// Each call puts just one index outside its range, so a missing check on either argument shows up
// by itself.
TEST(GameTexts, OutOfRangeIndexesGiveNothing) {
  EXPECT_FALSE(text::GameLabel(0, -1));
  EXPECT_FALSE(text::GameLabel(0, 4));
  EXPECT_FALSE(text::GameLabel(-1, 0));
  EXPECT_FALSE(text::GameLabel(text::GAME_LABEL_COUNT, 0));
  EXPECT_FALSE(text::GameRichLabel(4));
  EXPECT_FALSE(text::Hint(3, 0));
  EXPECT_FALSE(text::Hint(0, 4));
  EXPECT_FALSE(text::GuideCaption(true, -1));
}

// Indexes 2 and 3 show the same characters and differ only in the font tag, which is opened and
// not closed.
TEST(GameTexts, LaunchCaptionCarriesTheChineseFontTags) {
  EXPECT_EQ(text::GameRichLabel(0), "爆破");
  EXPECT_EQ(text::GameRichLabel(1), "Bomb");
  EXPECT_EQ(text::GameRichLabel(2), "<font=\"ch\" material=\"ch\">燃放");
  EXPECT_EQ(text::GameRichLabel(3), "<font=\"ch2\" material=\"ch2\">燃放");
}

// The caption tells what a press will do, not the present state: true, for a guide on show, gives
// "Hide guide".
TEST(GameTexts, GuideCaptionNamesTheNextAction) {
  EXPECT_EQ(text::GuideCaption(true, 1), "Hide guide");
  EXPECT_EQ(text::GuideCaption(false, 1), "Show guide");
  for (int sub = 0; sub < text::LANGUAGE_COUNT; ++sub)
    EXPECT_NE(text::GuideCaption(true, sub), text::GuideCaption(false, sub));
}

// Built-in stages count from index 0, so 29 reads 30. A player's own stages start at 1000, so 1009
// reads 10.
TEST(GameTexts, StageLabelsNumberFromOne) {
  EXPECT_EQ(text::BuiltInStageLabel(0), "<size=40>第</size> 1 <size=40>关</size> ");
  EXPECT_EQ(text::BuiltInStageLabel(29), "<size=40>第</size> 30 <size=40>关</size> ");
  EXPECT_EQ(text::MyStageLabel(1000), "<size=40>MY STAGE</size> 1");
  EXPECT_EQ(text::MyStageLabel(1009), "<size=40>MY STAGE</size> 10");
  EXPECT_EQ(text::PublishedStageLabel("hana"), "<size=40>By</size> hana");
}

TEST(GameTexts, QualityCaptionFallsBackToJapanese) {
  struct Case {
    int sub;
    std::string_view cuo, p;
  };
  const Case cases[] = {
      {-1, "花火のクオリティ", "点"},
      {0, "花火のクオリティ", "点"},
      {1, "Quality", "pt"},
      {2, "<font=\"ch\" material=\"ch\">烟花质量", "点"},
      {3, "<font=\"ch2\" material=\"ch2\">煙花質量", "點"},
      {7, "花火のクオリティ", "点"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    const auto caption = text::QualityCaptionOf(c.sub);
    EXPECT_EQ(caption.cuo, c.cuo);
    EXPECT_EQ(caption.p, c.p);
  }
}

}  // namespace
