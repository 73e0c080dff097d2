// The texts of the hint button in the four languages.
#pragma once

#include <optional>
#include <string_view>

namespace text {

// The button's caption, and what it says while the answer is being worked out.
std::optional<std::string_view> HintCaption(int sub);
std::optional<std::string_view> HintThinking(int sub);

}  // namespace text
