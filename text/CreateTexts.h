// The texts of create mode in the four languages: the naming screen's fixed labels, the warnings of the
// create-mode launch, the saved notice, and the prompts of the my-fireworks slot chooser.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/Language.h"

namespace text {

// Fixed labels of the naming screen, index 0..9; label 4 is empty in every language.
inline constexpr int CRIATE_LABEL_COUNT = 10;
std::optional<std::string_view> CriateLabel(int index, int sub);
// The caption of the create-mode launch button, a rich-text label: the Chinese texts carry their font tag.
std::optional<std::string> CriateRichLabel(int sub);

// What the create-mode launch finds missing, in the order it checks.
enum class CriateCheck { NameMissing, MessageMissing, NoSeed };
std::optional<std::string_view> CriateWarning(CriateCheck check, int sub);

// The notice that the firework was saved; Japanese for any index but 1..3.
std::string SavedText(int sub);

// The prompt above the slot chooser, when it serves play or design.
std::optional<std::string_view> SlotChooserPrompt(bool play, int sub);

}  // namespace text
