// The texts of today's firework in the four languages: the menu button, the stage label and the name it is
// shared under.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

std::optional<std::string_view> DailyCaption(int sub);
// "Today's firework" and the date, as the stage label and the shared name read; empty for another index.
std::string DailyName(int sub, std::string_view date);

}  // namespace text
