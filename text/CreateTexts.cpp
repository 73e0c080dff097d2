/*
 * Looks up create-mode texts in constant tables, first by label or check, then by language through
 * Pick. Plain labels come back as views of the tables, while texts needing a font tag are built as
 * new strings. An unknown language gives nothing, except in the saved notice, which falls back to
 * Japanese.
 */
#include "text/CreateTexts.h"

#include <array>

namespace text {

namespace {

// The position is the label's index, so rows must not be reordered. Label 4 comes back as an empty
// text, not as nothing.
constexpr std::array<Four, CRIATE_LABEL_COUNT> kCriateLabels = {{
    {"遊びかた", "How to play", "怎么玩", "怎麼玩"},
    {"リセット", "Reset", "重来", "重來"},
    {"クリアした人へのメッセージ", "Message to those who cleared", "给80分以上的人留言", "給80分以上的人留言"},
    {"メッセージ（20文字以内）", "Message (20 characters)", "讯息（最多20个字符）", "訊息（最多20個字符）"},
    {"", "", "", ""},
    {"※マスを再タップで火薬を回収※", "※Tap the hexagon again to collect the gunpowder※", "※再次点击六角形以收集火药※",
     "※再次點擊六角形以收集火藥※"},
    {"火薬", "Gunpowder", "火药", "火藥"},
    {"リトライ", "Retry", "再来一遍", "再來一遍"},
    {"花火を公開する！", "Show fireworks!", "发布烟花！", "發布煙花！"},
    {"花火名（7文字）", "Fireworks name (7 characters)", "烟花名称（7个字符）", "煙花名稱（7個字符）"},
}};

constexpr Four kDecision = {"決定", "Decision", "决断", "決斷"};

// Rows follow the order of CriateCheck, whose value is the row index: NoSeed is 2, the gunpowder
// warning.
constexpr std::array<Four, 3> kWarnings = {{
    {"花火名を入力してね！", "Enter the fireworks name！", "输入烟花名称！", "輸入煙花名稱！"},
    {"クリアした人へのメッセージを書いてね！", "Please write a message for those who cleared", "请给80分以上的人留言",
     "請給80分以上的人留言"},
    {"火薬は１こ以上配置しよう！", "Place at least one gunpowder!", "放置至少一枚火药！", "放置至少一枚火藥！"},
}};

constexpr Four kSaved = {"花火を保存しました！", "I saved the fireworks!", "保存已完成的烟花", "保存已完成的煙花"};

constexpr Four kPlayPrompt = {"どのオリジナル花火を遊ぶ？", "Which my fireworks to launch?",
                              "您要启动哪自己创造的烟花？", "您要啟動哪自己創造的煙花？"};
constexpr Four kDesignPrompt = {"マイ花火をどこに保存する？", "Where to save my fireworks?",
                                "选择要自己创造的烟花保存的位置", "選擇要自己創造的煙花保存的位置"};

}  // namespace

std::optional<std::string_view> CriateLabel(int index, int sub) {
  if (index < 0 || index >= CRIATE_LABEL_COUNT) return std::nullopt;
  return Pick(kCriateLabels[static_cast<size_t>(index)], sub);
}

std::optional<std::string> CriateRichLabel(int sub) {
  auto caption = Pick(kDecision, sub);
  if (!caption) return std::nullopt;
  // The tag must come first to apply to the caption.
  return std::string(InlineFontTag(sub)) + std::string(*caption);
}

std::optional<std::string_view> CriateWarning(CriateCheck check, int sub) {
  return Pick(kWarnings[static_cast<size_t>(check)], sub);
}

std::string SavedText(int sub) {
  // The table is indexed directly below, so the index must be brought into range first: 7 becomes
  // 0.
  const int language = IsLanguage(sub) ? sub : JAPANESE;
  return std::string(InlineFontTag(language)) + std::string(kSaved[static_cast<size_t>(language)]);
}

std::optional<std::string_view> SlotChooserPrompt(bool play, int sub) {
  return Pick(play ? kPlayPrompt : kDesignPrompt, sub);
}

}  // namespace text
