/*
 * Checks how a score becomes label text: the rounding of the number, the caption and unit for each
 * language, and the colour added at the verdict.
 */
#include "game/ScoreText.h"

#include <gtest/gtest.h>

namespace {

// 2.5 must give 3; rounding halves to even would give 2.
TEST(ScoreText, NumbersRoundHalvesAwayFromZero) {
  const struct {
    float value;
    const char* shown;
  } cases[] = {{0, "0"}, {0.49f, "0"}, {0.5f, "1"}, {2.5f, "3"}, {79.5f, "80"}, {87.49f, "87"}, {100, "100"}};
  for (const auto& c : cases) EXPECT_EQ(game::FormatF0(c.value), c.shown) << c.value;
}

// An unknown language number such as 9 falls back to the Japanese caption.
TEST(ScoreText, CountingLabelInEachLanguage) {
  const struct {
    int sub;
    const char* expected;
  } cases[] = {
      {0, "<size=100>花火のクオリティ</size>\n43点"},
      {1, "<size=100>Quality</size>\n43pt"},
      {2, "<size=100><font=\"ch\" material=\"ch\">烟花质量</size>\n43点"},
      {3, "<size=100><font=\"ch2\" material=\"ch2\">煙花質量</size>\n43點"},
      {9, "<size=100>花火のクオリティ</size>\n43点"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::CountingLabel(text::QualityCaptionOf(c.sub), 42.6f), c.expected) << c.sub;
}

// The colour follows the cleared flag, not the printed number: 79.9 reads 80pt but keeps the
// failing colour.
TEST(ScoreText, VerdictColoursTheNumberByWhetherTheRoundIsCleared) {
  const auto words = text::QualityCaptionOf(1);
  const struct {
    float tokuten;
    bool cleared;
    const char* expected;
  } cases[] = {
      {79.9f, false, "<size=100>Quality</size>\n<color=#cfa6ee>80pt"},
      {80.0f, true, "<size=100>Quality</size>\n<color=#fffcaf>80pt"},
      {100.0f, true, "<size=100>Quality</size>\n<color=#fffcaf>100pt"},
      {0.0f, false, "<size=100>Quality</size>\n<color=#cfa6ee>0pt"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::VerdictLabel(words, c.tokuten, c.cleared), c.expected) << c.tokuten;
}

}  // namespace
