// Today's firework is named by its UTC date, written "YYYY-MM-DD" in the play request, its clear record and the
// shared text.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace data {

std::string DateText(std::chrono::year_month_day date);
// Empty unless `text` is exactly "YYYY-MM-DD" of a date that exists.
std::optional<std::chrono::year_month_day> ParseDate(std::string_view text);
// Today in UTC.
std::string TodayText();

}  // namespace data
