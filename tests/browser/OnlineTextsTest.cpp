// The online play's texts in the four languages, exactly as shown; nothing for another language index.
#include <gtest/gtest.h>

#include "text/OnlineTexts.h"

namespace {

// The expected texts for one language index, with their markup written out, because the test
// compares the raw strings and strips no tags.
struct Row {
  int sub;
  const char* prompt;
  const char* wait;
  const char* done;
  const char* failed;
  const char* leftOutTwelve;
  // Reporting an entry: the question, yes, no, the entry's mark, the failure; and the owner's notice.
  const char* report[5];
  const char* ownHidden;
};

// One row for each index from 0 to 3. The publishing texts carry a size tag in every language; the
// two Chinese rows add a font and material tag inside it, "ch" for index 2 and "ch2" for index 3.
// A change of wording or markup in the game has to be made here as well.
const Row kRows[] = {
    {0, "みんなの作った花火を打ち上げよう！", "<size=100>少々お待ちください…</size>", "<size=100>公開完了！</size>",
     "<size=100>公開に失敗しました</size>", "読み込めなかった花火：12",
     {"この花火を報告しますか？", "はい", "いいえ", "報告済み", "報告を送れませんでした"},
     "公開した花火は報告を受けて非表示になりました"},
    {1, "Let's launch fireworks made by everyone!", "<size=100>Wait a moment</size>",
     "<size=100>Publication is complete!</size>", "<size=100>Publication failed</size>",
     "Fireworks that could not be loaded: 12",
     {"Report this firework?", "Yes", "No", "Reported", "The report could not be sent"},
     "Your published firework was hidden after reports"},
    {2, "您可以燃放大家制作的烟花吧！", "<size=100><font=\"ch\" material=\"ch\">请稍等</size></font>",
     "<size=100><font=\"ch\" material=\"ch\">发布完成！</size></font>",
     "<size=100><font=\"ch\" material=\"ch\">发布失败</font></size>", "无法加载的烟花：12",
     {"要举报这个烟花吗？", "是", "否", "已举报", "举报发送失败"}, "您发布的烟花因被举报而被隐藏了"},
    {3, "您可以燃放大家製作的煙花吧！", "<size=100><font=\"ch2\" material=\"ch2\">請稍等</size></font>",
     "<size=100><font=\"ch2\" material=\"ch2\">發布完成！</size></font>",
     "<size=100><font=\"ch2\" material=\"ch2\">發布失敗</font></size>", "無法載入的煙花：12",
     {"要檢舉這個煙花嗎？", "是", "否", "已檢舉", "檢舉傳送失敗"}, "您發布的煙花因被檢舉而被隱藏了"},
};

// The trace names the language index when a comparison fails, since all rows run through the same
// lines.
TEST(OnlineTexts, EachLanguageHasItsOwn) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.sub);
    EXPECT_EQ(text::MinnaPrompt(r.sub), r.prompt);
    EXPECT_EQ(text::PublishWaitText(r.sub), r.wait);
    EXPECT_EQ(text::PublishDoneText(r.sub), r.done);
    EXPECT_EQ(text::PublishFailedText(r.sub), r.failed);
    // The count is passed in and must appear in the text as digits, so 12 has to match the "12"
    // that ends each row's left-out line.
    EXPECT_EQ(text::ListLeftOutText(r.sub, 12), r.leftOutTwelve);
    EXPECT_EQ(text::ReportQuestionText(r.sub), r.report[0]);
    EXPECT_EQ(text::ReportYesText(r.sub), r.report[1]);
    EXPECT_EQ(text::ReportNoText(r.sub), r.report[2]);
    EXPECT_EQ(text::ReportedMarkText(r.sub), r.report[3]);
    EXPECT_EQ(text::ReportFailedText(r.sub), r.report[4]);
    EXPECT_EQ(text::OwnFireworkHiddenText(r.sub), r.ownHidden);
  }
  // The nearest indexes on either side of the valid range 0 to 3. An unknown language must give an
  // empty result that tests false, not the text of some default language.
  for (int other : {-1, 4}) {
    EXPECT_FALSE(text::MinnaPrompt(other));
    EXPECT_FALSE(text::PublishWaitText(other));
    EXPECT_FALSE(text::PublishDoneText(other));
    EXPECT_FALSE(text::PublishFailedText(other));
    EXPECT_FALSE(text::ListLeftOutText(other, 1));
    EXPECT_FALSE(text::ReportQuestionText(other));
    EXPECT_FALSE(text::OwnFireworkHiddenText(other));
  }
}

}  // namespace
