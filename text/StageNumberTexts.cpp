/*
 * Makes numbered captions by replacing the single '#' of a language's template with the number.
 * The public functions turn a zero-based index into the number shown, choose the template and add
 * the name after the replacement, so a '#' inside a name is left alone. Stage buttons pad the
 * number with D2 from the title texts; the board and the slots do not.
 */
#include "text/StageNumberTexts.h"

#include "text/Language.h"
#include "text/TitleTexts.h"

namespace text {

namespace {

// Each text with '#' where the number goes.
constexpr Four kBoard = {"<size=40>ステージ</size> #", "<size=40>STAGE</size> #",
                         "<size=40>第</size> # <size=40>关</size> ", "<size=40>第</size> # <size=40>關</size> "};
constexpr Four kButton = {"<size=20>ステージ</size> #\n", "<size=20>STAGE</size> #\n",
                          "<size=20>第</size> #<size=20> 关</size>\n", "<size=20>第</size> #<size=20> 關</size>\n"};
constexpr Four kRelabelled = {"<size=20>ステージ #</size> \n", "<size=20>STAGE #</size> \n",
                              "<size=20>第 #关</size> \n", "<size=20>第#關</size> \n"};
constexpr Four kSlot = {"<size=20>ステージ #</size>\n", "<size=20>STAGE #</size>\n", "<size=20>第#关</size>\n",
                        "<size=20>第#關</size>\n"};

constexpr std::string_view kLockedName = "？？？？？";

// Each template must hold a '#', since the position found is used unchecked. With kBoard, language
// 1 and "5" the result is "<size=40>STAGE</size> 5".
std::string Numbered(const Four& texts, int sub, const std::string& number) {
  std::string out(Pick(texts, sub).value_or(texts[CHINESE_SIMPLIFIED]));
  out.replace(out.find('#'), 1, number);
  return out;
}

}  // namespace

std::string BuiltInStageLabel(int stageNum, int sub) { return Numbered(kBoard, sub, std::to_string(stageNum + 1)); }

std::string OpenStageCaption(int stagePNum, std::string_view name, int sub) {
  return Numbered(kButton, sub, D2(stagePNum + 1)) + std::string(name);
}

std::string LockedStageCaption(int stagePNum, int sub) { return OpenStageCaption(stagePNum, kLockedName, sub); }

std::optional<std::string> RelabelledStageCaption(int stagePNum, std::string_view name, int sub) {
  if (!IsLanguage(sub)) return std::nullopt;
  return Numbered(kRelabelled, sub, D2(stagePNum + 1)) + std::string(name);
}

// Only a missing name becomes "NoData"; an empty one leaves the second line blank. Slot 0 is
// numbered "1", not "01".
std::string SlotCaption(int slot, std::optional<std::string_view> name, int sub) {
  return Numbered(kSlot, sub, std::to_string(slot + 1)) + std::string(name.value_or("NoData"));
}

}  // namespace text
