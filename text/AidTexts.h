// The caption of the colour aid's switch in the settings, in the four languages.
#pragma once

#include <optional>
#include <string_view>

namespace text {

// What the switch shows with the aid on or off.
std::optional<std::string_view> ColourAidCaption(bool on, int sub);

}  // namespace text
