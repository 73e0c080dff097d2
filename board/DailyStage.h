// Today's firework: the stage made from a date in UTC, so every player gets the same one that day, a little
// harder each day from Monday to Sunday.
#pragma once

#include <chrono>
#include <optional>

#include "board/SolveLimits.h"
#include "board/StageGenerator.h"

namespace board {

// The date in UTC at `now`.
std::chrono::year_month_day UtcDate(std::chrono::system_clock::time_point now);

// 1 on Mondays up to 5 on Sundays.
int DailyDifficulty(std::chrono::year_month_day date);

// Empty for a date that does not exist, or when `limits` stopped it.
std::optional<GeneratedStage> DailyStage(std::chrono::year_month_day date, const SolveLimits& limits = {});

}  // namespace board
