// The texts a player shares after a launch, in the four languages. The gaps beside the hashtags are ideographic
// spaces. Any other language index shares an empty text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// A built-in stage: its name in the language and the score with the fraction cut off.
std::string StageShareText(int sub, std::string_view stageName, int score);
// A firework made in create mode: its name and the player's name.
std::string CreateShareText(int sub, std::string_view fireworkName, std::string_view playerName);

// The notice that a share put its text on the clipboard.
std::optional<std::string_view> CopiedText(int sub);

}  // namespace text
