/*
 * Keeps the online texts in constant tables, one entry per language, and hands them out through
 * thin lookups that give nothing outside 0..3. Most results are views into string literals, so
 * they cost no allocation and stay valid for the whole run. The line that counts left-out entries
 * is put together at call time and so returns an owned string. Nothing here decides which text
 * applies; callers pick the function for the state they are in.
 */
#include "text/OnlineTexts.h"

#include <string>

namespace text {

namespace {

constexpr Four kMinnaPrompt = {"みんなの作った花火を打ち上げよう！", "Let's launch fireworks made by everyone!",
                               "您可以燃放大家制作的烟花吧！", "您可以燃放大家製作的煙花吧！"};

// The markup is part of the text, so the label showing it must parse rich text. The Chinese
// entries name their own font and material, which a label set up for Japanese may lack.
constexpr Four kPublishWait = {
    "<size=100>少々お待ちください…</size>",
    "<size=100>Wait a moment</size>",
    "<size=100><font=\"ch\" material=\"ch\">请稍等</size></font>",
    "<size=100><font=\"ch2\" material=\"ch2\">請稍等</size></font>",
};

// Carries the same size as the waiting text, so the label keeps its scale when one replaces the
// other.
constexpr Four kPublishDone = {
    "<size=100>公開完了！</size>",
    "<size=100>Publication is complete!</size>",
    "<size=100><font=\"ch\" material=\"ch\">发布完成！</size></font>",
    "<size=100><font=\"ch2\" material=\"ch2\">發布完成！</size></font>",
};

constexpr Four kPublishFailed = {
    "<size=100>公開に失敗しました</size>",
    "<size=100>Publication failed</size>",
    "<size=100><font=\"ch\" material=\"ch\">发布失败</font></size>",
    "<size=100><font=\"ch2\" material=\"ch2\">發布失敗</font></size>",
};

// Failed, empty and offline are separate texts so that a player can tell a list that could not be
// read from one with nothing in it.
constexpr Four kListFailed = {"花火を読み込めませんでした", "Could not load the fireworks", "无法加载烟花",
                              "無法載入煙花"};
constexpr Four kListEmpty = {"まだ花火がありません", "No fireworks yet", "还没有烟花", "還沒有煙花"};
constexpr Four kListOffline = {"オフラインのため花火を読み込めません", "You are offline: the fireworks cannot load",
                               "当前离线，无法加载烟花", "目前離線，無法載入煙花"};
constexpr Four kLinkGone = {"この花火はもうありません", "This firework is no longer there", "这个烟花已经不存在了",
                            "這個煙花已經不存在了"};
// Followed by the number of entries left out.
constexpr Four kListLeftOut = {"読み込めなかった花火：", "Fireworks that could not be loaded: ", "无法加载的烟花：",
                               "無法載入的煙花："};

constexpr Four kReportQuestion = {"この花火を報告しますか？", "Report this firework?", "要举报这个烟花吗？",
                                  "要檢舉這個煙花嗎？"};
constexpr Four kReportYes = {"はい", "Yes", "是", "是"};
constexpr Four kReportNo = {"いいえ", "No", "否", "否"};
constexpr Four kReportedMark = {"報告済み", "Reported", "已举报", "已檢舉"};
constexpr Four kReportFailed = {"報告を送れませんでした", "The report could not be sent", "举报发送失败",
                                "檢舉傳送失敗"};
constexpr Four kOwnFireworkHidden = {"公開した花火は報告を受けて非表示になりました",
                                     "Your published firework was hidden after reports",
                                     "您发布的烟花因被举报而被隐藏了", "您發布的煙花因被檢舉而被隱藏了"};

}  // namespace

std::optional<std::string_view> ReportQuestionText(int sub) { return Pick(kReportQuestion, sub); }
std::optional<std::string_view> ReportYesText(int sub) { return Pick(kReportYes, sub); }
std::optional<std::string_view> ReportNoText(int sub) { return Pick(kReportNo, sub); }
std::optional<std::string_view> ReportedMarkText(int sub) { return Pick(kReportedMark, sub); }
std::optional<std::string_view> ReportFailedText(int sub) { return Pick(kReportFailed, sub); }
std::optional<std::string_view> OwnFireworkHiddenText(int sub) { return Pick(kOwnFireworkHidden, sub); }
std::optional<std::string_view> ListFailedText(int sub) { return Pick(kListFailed, sub); }
std::optional<std::string_view> ListEmptyText(int sub) { return Pick(kListEmpty, sub); }
std::optional<std::string_view> ListOfflineText(int sub) { return Pick(kListOffline, sub); }
std::optional<std::string_view> LinkGoneText(int sub) { return Pick(kLinkGone, sub); }
// Takes the count as given: in English, 3 ends the line with "loaded: 3", and 0 still yields a
// line, so callers skip the call when nothing was left out.
std::optional<std::string> ListLeftOutText(int sub, int count) {
  const auto prefix = Pick(kListLeftOut, sub);
  // An unknown language must leave here, before the prefix is dereferenced.
  if (!prefix) return std::nullopt;
  return std::string(*prefix) + std::to_string(count);
}
std::optional<std::string_view> MinnaPrompt(int sub) { return Pick(kMinnaPrompt, sub); }
std::optional<std::string_view> PublishWaitText(int sub) { return Pick(kPublishWait, sub); }
std::optional<std::string_view> PublishDoneText(int sub) { return Pick(kPublishDone, sub); }
std::optional<std::string_view> PublishFailedText(int sub) { return Pick(kPublishFailed, sub); }

}  // namespace text
