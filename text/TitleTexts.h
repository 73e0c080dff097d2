// The texts of the title scene in the four languages: its fixed labels, the credits, the progress line, the
// stage-select prompt, the language names of the settings and the captions of the stage and slot buttons.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/Language.h"

namespace text {

// Fixed labels of the title scene, index 0..10; label 7 is the credits text (CreditsText).
inline constexpr int TITLE_LABEL_COUNT = 11;
inline constexpr int CREDITS_LABEL = 7;
// The text of fixed label `index` in the language; nothing for the credits label and out of range.
std::optional<std::string_view> TitleLabel(int index, int sub);

// Three lines "role／name". `names` must already be safe rich text; missing names leave the line's name empty.
std::optional<std::string> CreditsText(int sub, const std::vector<std::string>& names);

// Caption of every back button.
std::optional<std::string_view> BackText(int sub);

// "达成关卡：05/30": the language's prefix, the cleared count and the total, each at least two digits.
std::optional<std::string> ProgressText(int sub, int cleared, int total);

// The prompt above the stage select.
std::optional<std::string_view> StageSelectPrompt(int sub);

// The language's own name, as the settings show it.
std::optional<std::string_view> LanguageName(int sub);

// At least two digits: 7 is "07", 30 is "30".
std::string D2(int n);

// Captions of a stage-select button for stage index `stagePNum` (shown as stagePNum + 1).
std::string OpenStageCaption(int stagePNum, std::string_view name);
std::string LockedStageCaption(int stagePNum);
// The caption the settings give a stage button after a language change.
std::optional<std::string> RelabelledStageCaption(int stagePNum, std::string_view name, int sub);

// Caption of create-mode slot `slot` (shown as slot + 1): "NoData" without a record, else the firework's name,
// which must already be safe rich text.
std::string SlotCaption(int slot, std::optional<std::string_view> name);

}  // namespace text
