// The texts of today's firework in the four languages: the menu button, the stage label and the name it is
// shared under.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

std::optional<std::string_view> DailyCaption(int sub);
// The line under the button's caption: today's is cleared, and the days in a row; empty when there is neither
// (or for another index).
std::string DailyProgress(int sub, bool clearedToday, int streak);
// "Today's firework" and the date, as the stage label and the shared name read; empty for another index.
std::string DailyName(int sub, std::string_view date);

}  // namespace text
