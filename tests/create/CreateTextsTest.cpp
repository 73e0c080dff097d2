/*
 * Checks the create mode's text lookups against literal strings, language by language. Language 0
 * is Japanese, 1 English, 2 simplified and 3 traditional Chinese. The label, caption, warning and
 * prompt lookups give an empty result outside their range, whereas the saved notice still yields a
 * text there. The tests share no state and can run in any order.
 */
#include "text/CreateTexts.h"

#include <gtest/gtest.h>

namespace {

using text::CriateCheck;

TEST(CreateTexts, EveryLabelButTheFourthHasATextInEveryLanguage) {
  for (int sub = 0; sub < text::LANGUAGE_COUNT; ++sub)
    for (int i = 0; i < text::CRIATE_LABEL_COUNT; ++i) {
      SCOPED_TRACE(testing::Message() << "label " << i << " language " << sub);
      const auto label = text::CriateLabel(i, sub);
      // Stops here on an absent label, because the next line dereferences the result.
      ASSERT_TRUE(label);
      // Label 4 must exist and be empty, the others must have text: the right side is true just at
      // i = 4, so one comparison covers both.
      EXPECT_EQ(label->empty(), i == 4);
    }
}

TEST(CreateTexts, LabelsAnnounceTheLimitsTheEntriesHold) {
  EXPECT_EQ(text::CriateLabel(9, 0), "花火名（7文字）");
  EXPECT_EQ(text::CriateLabel(3, 1), "Message (20 characters)");
  EXPECT_EQ(text::CriateLabel(8, 2), "发布烟花！");
  EXPECT_EQ(text::CriateLabel(2, 3), "給80分以上的人留言");
}

TEST(CreateTexts, OutOfRangeIndexesGiveNothing) {
  EXPECT_FALSE(text::CriateLabel(0, -1));
  EXPECT_FALSE(text::CriateLabel(0, 4));
  EXPECT_FALSE(text::CriateLabel(-1, 0));
  // The count is the first index past the end, so this catches a bound that is off by one.
  EXPECT_FALSE(text::CriateLabel(text::CRIATE_LABEL_COUNT, 0));
  EXPECT_FALSE(text::CriateRichLabel(4));
  EXPECT_FALSE(text::CriateWarning(CriateCheck::NameMissing, 4));
  EXPECT_FALSE(text::SlotChooserPrompt(true, -1));
}

TEST(CreateTexts, DecisionCaptionCarriesTheChineseFontTags) {
  EXPECT_EQ(text::CriateRichLabel(0), "決定");
  EXPECT_EQ(text::CriateRichLabel(1), "Decision");
  EXPECT_EQ(text::CriateRichLabel(2), "<font=\"ch\" material=\"ch\">决断");
  EXPECT_EQ(text::CriateRichLabel(3), "<font=\"ch2\" material=\"ch2\">決斷");
}

TEST(CreateTexts, WarningsKeepTheirOwnPunctuation) {
  struct Case {
    CriateCheck check;
    int sub;
    const char* text;
  };
  const Case cases[] = {
      {CriateCheck::NameMissing, 0, "花火名を入力してね！"},
      {CriateCheck::NameMissing, 1, "Enter the fireworks name！"},  // full-width mark
      {CriateCheck::MessageMissing, 1, "Please write a message for those who cleared"},
      {CriateCheck::MessageMissing, 2, "请给80分以上的人留言"},
      {CriateCheck::NoSeed, 0, "火薬は１こ以上配置しよう！"},     // full-width digit
      {CriateCheck::NoSeed, 1, "Place at least one gunpowder!"},  // ASCII mark
      {CriateCheck::NoSeed, 3, "放置至少一枚火藥！"},
  };
  // An absent warning fails as well, since an empty result does not equal a string.
  for (const Case& c : cases) EXPECT_EQ(text::CriateWarning(c.check, c.sub), c.text);
}

TEST(CreateTexts, SavedNoticeFallsBackToJapanese) {
  EXPECT_EQ(text::SavedText(0), "花火を保存しました！");
  EXPECT_EQ(text::SavedText(1), "I saved the fireworks!");
  EXPECT_EQ(text::SavedText(2), "<font=\"ch\" material=\"ch\">保存已完成的烟花");
  EXPECT_EQ(text::SavedText(3), "<font=\"ch2\" material=\"ch2\">保存已完成的煙花");
  // Languages 4 and -1 lie just outside the range on either side, and both take the text of
  // language 0.
  EXPECT_EQ(text::SavedText(4), "花火を保存しました！");
  EXPECT_EQ(text::SavedText(-1), "花火を保存しました！");
}

TEST(CreateTexts, SlotChooserPromptsNameTheirUse) {
  EXPECT_EQ(text::SlotChooserPrompt(true, 0), "どのオリジナル花火を遊ぶ？");
  EXPECT_EQ(text::SlotChooserPrompt(false, 0), "マイ花火をどこに保存する？");
  EXPECT_EQ(text::SlotChooserPrompt(true, 1), "Which my fireworks to launch?");
  EXPECT_EQ(text::SlotChooserPrompt(false, 3), "選擇要自己創造的煙花保存的位置");
}

}  // namespace
