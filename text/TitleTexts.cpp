/*
 * Supplies the title scene's texts, from plain table lookups to lines assembled from a language's
 * words and numbers. Lookups give nothing for an unknown language, so the caller can leave a label
 * as it is. Stage and progress numbers go through D2 for a common width, while slot numbers do
 * not. Names are inserted unescaped into captions that contain markup, so they must be made fit
 * for rich text beforehand.
 */
#include "text/TitleTexts.h"

#include <array>

namespace text {

namespace {

// The position in the table is the label's index, so the order must not change. The empty entry at
// 7 holds the credits' place and keeps later labels at their numbers.
constexpr std::array<Four, TITLE_LABEL_COUNT> kTitleLabels = {{
    {"花火を\n打上げる", "Set off\nFireworks", "燃放\n烟火", "燃放\n煙火"},
    {"マイ花火を\nつくる", "Make a\nFireworks", "自己创造\n烟火", "自己創造\n煙火"},
    {"クレジット", "Credit", "创作者", "創作者"},
    {"ゲーム設定", "Config", "游戏设置", "遊戲設置"},
    {"マイ花火を\n遊ぶ！", "Set off My\nfireworks", "燃放\n创造的烟火", "燃放\n創造的煙火"},
    {"マイ花火を\nつくる！", "Create My\nfireworks", "创造\n我的烟火", "創造\n我的煙火"},
    {"みんなの\n花火", "Everyone's\nfireworks", "燃放\n大家的烟火", "燃放\n大家的煙火"},
    {},  // credits
    {"猫の登場する\nかわいいゲームが\nもりだくさん", "The cat appears\nLots of\n cute games", "很多\n可爱的\n游戏",
     "很多\n可愛的\n遊戲"},
    {"BGM音量\nSE音量\n言語\n名前", "BGM volume\nSE volume\nLanguage\nName", "背景乐 音量\n音  效 音量\n语言\n名称",
     "BGM 音量\nSE 音量\n語言\n名稱"},
    {"広告視聴で\n鬼畜解放！", "view advertisement\nfor add fireworks", "看到广告后，\n便会添加烟火",
     "看到廣告後，\n便會添加煙火"},
}};

constexpr std::array<Four, 3> kCreditRoles = {{
    {"企画・制作", "Planning/Production", "规划/生产", "規劃/生產"},
    {"ＵＸ", "Design", "设计", "設計"},
    {"発行", "Development", "发展", "發展"},
}};

constexpr Four kBack = {"もどる", "Return", "返回", "返回"};
constexpr Four kProgressPrefix = {"達成度：", "Level：", "达成关卡：", "達到水平："};
constexpr Four kStageSelectPrompt = {"遊ぶ花火を選んでね！", "Choose a stage to play!", "选择一个关卡玩！",
                                     "選擇一個舞台玩！"};
// Each language is named in itself, so players can find theirs whatever language is now set.
constexpr Four kLanguageNames = {"日本語", "English", "中文(简体字)", "繁體中文"};

constexpr std::string_view kLockedName = "？？？？？";

}  // namespace

std::optional<std::string_view> TitleLabel(int index, int sub) {
  // The credits label is refused here because its table entry would give an empty text, not the
  // absence of one.
  if (index < 0 || index >= TITLE_LABEL_COUNT || index == CREDITS_LABEL) return std::nullopt;
  return Pick(kTitleLabels[static_cast<size_t>(index)], sub);
}

std::optional<std::string> CreditsText(int sub, const std::vector<std::string>& names) {
  if (!IsLanguage(sub)) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < kCreditRoles.size(); ++i) {
    if (i > 0) out += "\n";
    // Roles and names pair by position. With two names, the third English line is "Development／";
    // names beyond the roles are ignored.
    out += std::string(*Pick(kCreditRoles[i], sub)) + "／" + (i < names.size() ? names[i] : std::string());
  }
  return out;
}

std::optional<std::string_view> BackText(int sub) { return Pick(kBack, sub); }

std::optional<std::string> ProgressText(int sub, int cleared, int total) {
  auto prefix = Pick(kProgressPrefix, sub);
  if (!prefix) return std::nullopt;
  return std::string(*prefix) + D2(cleared) + "/" + D2(total);
}

std::optional<std::string_view> StageSelectPrompt(int sub) { return Pick(kStageSelectPrompt, sub); }

std::optional<std::string_view> LanguageName(int sub) { return Pick(kLanguageNames, sub); }

std::string D2(int n) {
  // The sign is taken off first so that padding counts digits only: -5 becomes "-05". Longer
  // numbers are not cut, so 100 stays "100".
  std::string digits = std::to_string(n < 0 ? -n : n);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}

std::string OpenStageCaption(int stagePNum, std::string_view name) {
  return "<size=20>第</size> " + D2(stagePNum + 1) + "<size=20> 关</size>\n" + std::string(name);
}

// Reuses the open caption so both kinds of button share one layout, with only the name masked.
std::string LockedStageCaption(int stagePNum) { return OpenStageCaption(stagePNum, kLockedName); }

std::optional<std::string> RelabelledStageCaption(int stagePNum, std::string_view name, int sub) {
  if (!IsLanguage(sub)) return std::nullopt;
  // Here the number sits inside the size tag, unlike in OpenStageCaption, and only traditional
  // Chinese drops the space before it.
  const std::string head = sub == CHINESE_TRADITIONAL ? "<size=20>第" : "<size=20>第 ";
  return head + D2(stagePNum + 1) + "关</size> \n" + std::string(name);
}

// "NoData" stands in only for an absent name; a present but empty one leaves the second line
// empty. Slot 0 shows as 1, without padding.
std::string SlotCaption(int slot, std::optional<std::string_view> name) {
  return "<size=20>第" + std::to_string(slot + 1) + "关</size>\n" + std::string(name.value_or("NoData"));
}

}  // namespace text
