/*
 * Looks up the game scene's texts by label and language, and builds the rich-text ones as strings.
 * Lookups give nothing for an unknown language, whereas the quality caption falls back to
 * Japanese. Stage labels take no language and put size tags around their fixed words, leaving the
 * number or publisher at the label's own size.
 */
#include "text/GameTexts.h"

#include <array>

namespace text {

namespace {

constexpr std::string_view kKeep = {};  // a label that keeps the scene's own text

constexpr Four kNoMore = {"もう\nないよ", "No\nmore", "没有", "沒有"};

// The position is the label's index; labels 5 to 7 share one text.
constexpr std::array<Four, GAME_LABEL_COUNT> kGameLabels = {{
    {"遊びかた", "How to play", "怎么玩", "怎麼玩"},
    {"リセット", "Reset", "重来", "重來"},
    {"【お手本】", "【Model】", "【模型】", "【模型】"},
    {kKeep, "Hide guide", "隐藏指南", "隱藏指南"},
    {"※マスを再タップで火薬を回収※", "※Tap the hexagon again to collect the gunpowder※", "※再次点击六角形以收集火药※",
     "※再次點擊六角形以收集火藥※"},
    kNoMore,
    kNoMore,
    kNoMore,
    {"火薬", "Gunpowder", "火药", "火藥"},
    {"リトライ", "Retry", "再来一遍", "再來一遍"},
    {"次の花火へ！", "Next stage", "到下一个烟火", "到下一個煙火"},
    {"月まで打ち上げちゃる！", "I'll launch until the moon!", "我要燃放烟花直到月球！", "我要燃放煙花直到月球！"},
    {"80点以上で\n次のステージ解放！", "You can get the next fireworks\nwith 80 points or more",
     "如果超过80分，\n则可燃放下一个烟火", "如果超過80分，\n燃放會下一個煙火"},
}};

constexpr Four kLaunchCaption = {"爆破", "Bomb", "燃放", "燃放"};

constexpr std::array<Four, HINT_COUNT> kHints = {{
    {"花火師たるもの妥協はできぬ", "A fireworks artist cannot compromise", "烟火表演者不能妥协", "煙火表演者不能妥協"},
    {"お手本通りに火薬を置こう", "Shall we put gunpowder and make fireworks", "请按照样设置火药", "請按照樣設置火藥"},
    {"火薬はもう一度タップすると回収できる", "You can collect gunpowder by tapping again",
     "您可以通过再次点击来收集火药", "您可以通過再次點擊來收集火藥"},
}};

constexpr Four kGuideShown = {"ガイドを非表示にする", "Hide guide", "隐藏指南", "隱藏指南"};
constexpr Four kGuideHidden = {"ガイドを表示する", "Show guide", "显示指南", "顯示指南"};

constexpr Four kQualityCaption = {"花火のクオリティ", "Quality", "烟花质量", "煙花質量"};
constexpr Four kQualityUnit = {"点", "pt", "点", "點"};

}  // namespace

std::optional<std::string_view> GameLabel(int index, int sub) {
  if (index < 0 || index >= GAME_LABEL_COUNT) return std::nullopt;
  auto label = Pick(kGameLabels[static_cast<size_t>(index)], sub);
  // An empty entry means the scene's text stays: label 3 gives nothing in Japanese but "Hide
  // guide" in English.
  if (label && label->empty()) return std::nullopt;
  return label;
}

std::optional<std::string> GameRichLabel(int sub) {
  auto caption = Pick(kLaunchCaption, sub);
  if (!caption) return std::nullopt;
  return std::string(InlineFontTag(sub)) + std::string(*caption);
}

std::optional<std::string_view> Hint(int index, int sub) {
  if (index < 0 || index >= HINT_COUNT) return std::nullopt;
  return Pick(kHints[static_cast<size_t>(index)], sub);
}

std::optional<std::string_view> GuideCaption(bool overlayShown, int sub) {
  // The caption names what the next tap will do, so a visible overlay reads "Hide guide".
  return Pick(overlayShown ? kGuideShown : kGuideHidden, sub);
}

std::string BuiltInStageLabel(int stageNum) {
  // Stage numbers count from zero, so 0 is shown as 1.
  return "<size=40>第</size> " + std::to_string(stageNum + 1) + " <size=40>关</size> ";
}

// The player's own stages start at 1000, which is shown as 1.
std::string MyStageLabel(int stageNum) { return "<size=40>MY STAGE</size> " + std::to_string(stageNum - 999); }

// The publisher is inserted as markup, so tags in it would take effect.
std::string PublishedStageLabel(std::string_view publisher) { return "<size=40>By</size> " + std::string(publisher); }

QualityCaption QualityCaptionOf(int sub) {
  // Both tables below are indexed directly, so -1 or 4 must become 0 first.
  const int language = sub >= ENGLISH && sub <= CHINESE_TRADITIONAL ? sub : JAPANESE;
  return {std::string(InlineFontTag(language)) + std::string(kQualityCaption[static_cast<size_t>(language)]),
          kQualityUnit[static_cast<size_t>(language)]};
}

}  // namespace text
