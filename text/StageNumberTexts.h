// The texts that number a stage, one per screen, in the four languages: the stage board of the game scene, the
// stage-select buttons and the create-mode slots. An index outside 0..3 numbers in simplified Chinese, except
// where a caption keeps its text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// The stage board's label of a built-in stage (stage number 0..999, shown as number + 1).
std::string BuiltInStageLabel(int stageNum, int sub);

// Captions of a stage-select button for stage index `stagePNum` (shown as stagePNum + 1, two digits at least).
std::string OpenStageCaption(int stagePNum, std::string_view name, int sub);
std::string LockedStageCaption(int stagePNum, int sub);
// The caption the settings give a stage button after a language change; nothing outside 0..3.
std::optional<std::string> RelabelledStageCaption(int stagePNum, std::string_view name, int sub);

// Caption of create-mode slot `slot` (shown as slot + 1): "NoData" without a record, else the firework's name,
// which must already be safe rich text.
std::string SlotCaption(int slot, std::optional<std::string_view> name, int sub);

}  // namespace text
