// The caption of the colour aid's switch in the settings and the legend of its marks, in the four languages.
#pragma once

#include <optional>
#include <string_view>

namespace text {

// What the switch shows with the aid on or off.
std::optional<std::string_view> ColourAidCaption(bool on, int sub);
// The one line under the switch that reads the marks: where each light's dot stands on a cell.
std::optional<std::string_view> ColourAidLegend(int sub);

}  // namespace text
