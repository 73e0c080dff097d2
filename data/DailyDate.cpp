/*
 * Turns dates into fixed-width text and back; the parser checks the shape first, then the digits,
 * then the calendar.
 */
#include "data/DailyDate.h"

#include <cctype>
#include <cstdio>

#include "board/DailyStage.h"

namespace data {

std::string DateText(std::chrono::year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::optional<std::chrono::year_month_day> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Builds the number digit by digit, "2024" giving 2, 20, 202, 2024, or returns -1 at the first
  // character that is no digit.
  auto number = [&](std::size_t from, std::size_t count) {
    int n = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
      n = n * 10 + (text[i] - '0');
    }
    return n;
  };
  const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
  if (y < 0 || m < 0 || d < 0) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                         std::chrono::day(static_cast<unsigned>(d))};
  // Turns away days the month lacks: 2023-02-29 fails here, 2024-02-29 passes.
  if (!date.ok()) return std::nullopt;
  return date;
}

std::string TodayText() { return DateText(board::UtcDate(std::chrono::system_clock::now())); }

}  // namespace data
