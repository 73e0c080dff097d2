// The title's texts: label tables, credits, progress line and button captions.
#include "text/TitleTexts.h"

#include <gtest/gtest.h>

namespace {

// A label is found by index first and language second. An index or language outside the table, on
// either side, gives nullopt rather than a fallback text, and so does index 7 inside it.
TEST(TitleTexts, LabelsByIndexAndLanguage) {
  struct Case {
    int index, sub;
    std::optional<std::string_view> text;
  };
  const Case cases[] = {
      {0, 2, "燃放\n烟火"},
      {0, 0, "花火を\n打上げる"},
      {3, 1, "Config"},
      {9, 2, "背景乐 音量\n音  效 音量\n语言\n名称"},  // every row labelled
      {10, 3, "看到廣告後，\n便會添加煙火"},
      {7, 2, std::nullopt},  // credits have their own text
      {11, 2, std::nullopt},
      {-1, 2, std::nullopt},
      {0, 4, std::nullopt},
      {0, -1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << "/" << c.sub);
    EXPECT_EQ(text::TitleLabel(c.index, c.sub), c.text);
  }
}

TEST(TitleTexts, CreditsAreThreeRoleLinesWithTheNames) {
  const std::vector<std::string> names = {"A", "B", "C"};
  EXPECT_EQ(text::CreditsText(0, names), "企画・制作／A\nＵＸ／B\n発行／C");
  EXPECT_EQ(text::CreditsText(1, names), "Planning/Production／A\nDesign／B\nDevelopment／C");
  EXPECT_EQ(text::CreditsText(2, names), "规划/生产／A\n设计／B\n发展／C");
  // Missing names still leave their role lines: with one name given, the second and third lines
  // end right after the slash.
  EXPECT_EQ(text::CreditsText(3, {"A"}), "規劃/生產／A\n設計／\n發展／");
  EXPECT_EQ(text::CreditsText(4, names), std::nullopt);
}

TEST(TitleTexts, ProgressLineCountsInTwoDigits) {
  // The arguments are language, stages reached and total; 7 of 30 reads 07/30.
  EXPECT_EQ(text::ProgressText(2, 0, 30), "达成关卡：00/30");
  EXPECT_EQ(text::ProgressText(2, 7, 30), "达成关卡：07/30");
  EXPECT_EQ(text::ProgressText(1, 30, 30), "Level：30/30");
  EXPECT_EQ(text::ProgressText(3, 5, 30), "達到水平：05/30");
  EXPECT_EQ(text::ProgressText(-1, 5, 30), std::nullopt);
}

TEST(TitleTexts, StageCaptions) {
  EXPECT_EQ(text::OpenStageCaption(0, "实践烟花①"), "<size=20>第</size> 01<size=20> 关</size>\n实践烟花①");
  EXPECT_EQ(text::LockedStageCaption(29), "<size=20>第</size> 30<size=20> 关</size>\n？？？？？");
  // The index counts from 0, so 9 gives stage 10. Languages 0 and 2 get the same text, and
  // language 3 drops the space after 第.
  EXPECT_EQ(text::RelabelledStageCaption(9, "X", 2), "<size=20>第 10关</size> \nX");
  EXPECT_EQ(text::RelabelledStageCaption(9, "X", 0), "<size=20>第 10关</size> \nX");
  EXPECT_EQ(text::RelabelledStageCaption(9, "X", 3), "<size=20>第10关</size> \nX");
  EXPECT_EQ(text::RelabelledStageCaption(9, "X", 5), std::nullopt);
}

TEST(TitleTexts, SlotCaptions) {
  // Slot numbers are not padded, unlike stage numbers: slot 0 reads 1, not 01. No stored slot
  // shows NoData, while a stored empty name leaves the second line blank.
  EXPECT_EQ(text::SlotCaption(0, std::nullopt), "<size=20>第1关</size>\nNoData");
  EXPECT_EQ(text::SlotCaption(9, "Star"), "<size=20>第10关</size>\nStar");
  EXPECT_EQ(text::SlotCaption(4, ""), "<size=20>第5关</size>\n");
}

TEST(TitleTexts, PromptsAndLanguageNames) {
  EXPECT_EQ(text::StageSelectPrompt(0), "遊ぶ花火を選んでね！");
  EXPECT_EQ(text::StageSelectPrompt(2), "选择一个关卡玩！");
  EXPECT_EQ(text::LanguageName(2), "中文(简体字)");
  EXPECT_EQ(text::LanguageName(3), "繁體中文");
  EXPECT_EQ(text::BackText(1), "Return");
  EXPECT_EQ(text::LanguageName(4), std::nullopt);
}

TEST(TitleTexts, TwoDigits) {
  EXPECT_EQ(text::D2(0), "00");
  EXPECT_EQ(text::D2(7), "07");
  // Two digits are a minimum, so longer numbers are not cut.
  EXPECT_EQ(text::D2(123), "123");
  // The sign is not counted among the two digits; printf's %02d would count it and give -5.
  EXPECT_EQ(text::D2(-5), "-05");
}

}  // namespace
