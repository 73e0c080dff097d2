// The clears of today's fireworks as the title shows them: whether a day's is cleared, and how many days in a
// row up to today have been.
#pragma once

#include <chrono>

#include "engine/core/Prefs.h"

namespace data {

bool DailyCleared(const engine::Prefs& prefs, std::chrono::year_month_day date);

// Days in a row whose firework is cleared, ending today, or yesterday while today's is still open; 0 when
// neither is cleared.
int DailyStreak(const engine::Prefs& prefs, std::chrono::year_month_day today);

}  // namespace data
