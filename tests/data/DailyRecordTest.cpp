// The days of today's fireworks the title counts: cleared or not, and the days in a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DailyDate.h"
#include "data/DailyRecord.h"
#include "data/PrefKeys.h"
#include "engine/core/Prefs.h"
#include "text/DailyTexts.h"

namespace {

using namespace std::chrono;

// The cases give cleared days as offsets back from 1 January 2027, so {0, 1, 2} also stores 31 and
// 30 December 2026 and the count must step by calendar day. An open today does not end a streak,
// so {1, 2} gives 2, but with yesterday open as well {2, 3} gives 0.
TEST(DailyRecord, StreakOfDaysInARow) {
  const sys_days today = 2027y / January / 1;
  const struct {
    const char* name;
    std::vector<int> daysBack;  // cleared days, 0 today, 1 yesterday, ...
    bool clearedToday;
    int streak;
  } cases[] = {
      {"nothing", {}, false, 0},
      {"today only", {0}, true, 1},
      {"today and the two before, across the year", {0, 1, 2}, true, 3},
      {"up to yesterday, today still open", {1, 2}, false, 2},
      {"a gap ends it", {0, 1, 3, 4}, true, 2},
      {"the day before yesterday is too long ago", {2, 3}, false, 0},
  };
  for (const auto& c : cases) {
    // A new Prefs for each case, or days stored by one case would lengthen the streak of the next.
    engine::Prefs prefs;
    for (int back : c.daysBack)
      prefs.SetInt(PrefKeys::DailyKey(data::DateText(year_month_day(today - days(back)))), PrefKeys::DAILY_CLEARED);
    EXPECT_EQ(data::DailyCleared(prefs, year_month_day(today)), c.clearedToday) << c.name;
    EXPECT_EQ(data::DailyStreak(prefs, year_month_day(today)), c.streak) << c.name;
  }
}

// The streak is named only from two days on: cleared with 1 gives just "Cleared", and 1 without a
// clear gives nothing. A sub with no language, here 7, gives an empty line.
TEST(DailyRecord, TheButtonsLineInEachLanguage) {
  const struct {
    int sub;
    bool cleared;
    int streak;
    const char* line;
  } cases[] = {
      {0, true, 3, "クリア済み・3日連続"}, {1, true, 3, "Cleared · 3 days in a row"}, {2, true, 3, "已完成・连续3天"},
      {3, false, 4, "連續4天"},          {1, true, 1, "Cleared"},                   {1, false, 0, ""},
      {1, false, 1, ""},                 {7, true, 3, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(text::DailyProgress(c.sub, c.cleared, c.streak), c.line) << c.sub;
}

}  // namespace
