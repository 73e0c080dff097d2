// The texts of the online play in the four languages: the prompt of everyone's fireworks and the quality-label
// lines of a publish (waiting, done, failed).
#pragma once

#include <optional>
#include <string_view>

#include "text/Language.h"

namespace text {

// The prompt above everyone's fireworks.
std::optional<std::string_view> MinnaPrompt(int sub);

// The create scene's quality label while a publish waits for its answer, when it is done, and when it failed.
std::optional<std::string_view> PublishWaitText(int sub);
std::optional<std::string_view> PublishDoneText(int sub);
std::optional<std::string_view> PublishFailedText(int sub);

}  // namespace text
