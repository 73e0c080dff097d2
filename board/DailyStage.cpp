#include "board/DailyStage.h"

#include <cstdint>

namespace board {

namespace {

// Keeps the daily seeds apart from the small seed numbers people type.
constexpr std::uint64_t kDailySalt = 0x5354'4152'5749'4E44ull;

}  // namespace

std::chrono::year_month_day UtcDate(std::chrono::system_clock::time_point now) {
  return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(now));
}

int DailyDifficulty(std::chrono::year_month_day date) {
  // Monday .. Sunday.
  constexpr int kByDay[] = {1, 2, 3, 3, 4, 4, 5};
  return kByDay[std::chrono::weekday(std::chrono::sys_days(date)).iso_encoding() - 1];
}

std::optional<GeneratedStage> DailyStage(std::chrono::year_month_day date, const SolveLimits& limits) {
  if (!date.ok()) return std::nullopt;
  const auto day = static_cast<std::uint64_t>(std::chrono::sys_days(date).time_since_epoch().count());
  return GenerateStage(kDailySalt ^ day, DailyDifficulty(date), limits);
}

}  // namespace board
