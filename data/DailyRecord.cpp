#include "data/DailyRecord.h"

#include "data/DailyDate.h"
#include "data/PrefKeys.h"

namespace data {

namespace {

// Ten years of days: a bound on the walk back that no real streak reaches.
constexpr int kLongestStreak = 3660;

}  // namespace

bool DailyCleared(const engine::Prefs& prefs, std::chrono::year_month_day date) {
  return prefs.GetInt(PrefKeys::DailyKey(DateText(date)), 0) == PrefKeys::DAILY_CLEARED;
}

int DailyStreak(const engine::Prefs& prefs, std::chrono::year_month_day today) {
  std::chrono::sys_days day{today};
  if (!DailyCleared(prefs, today)) day -= std::chrono::days(1);
  int streak = 0;
  while (streak < kLongestStreak && DailyCleared(prefs, std::chrono::year_month_day(day))) {
    ++streak;
    day -= std::chrono::days(1);
  }
  return streak;
}

}  // namespace data
