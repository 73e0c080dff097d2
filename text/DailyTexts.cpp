/*
 * Joins the daily firework's lines from per-language pieces, because word order and separators
 * differ between languages.
 */
#include "text/DailyTexts.h"

#include "text/Language.h"

namespace text {

namespace {

constexpr Four kToday = {"今日の花火", "Today's firework", "今日烟花", "今日煙花"};
constexpr Four kCleared = {"クリア済み", "Cleared", "已完成", "已完成"};
// Empty where the number comes first; Chinese needs a word on both sides of it.
constexpr Four kStreakBefore = {"", "", "连续", "連續"};
constexpr Four kStreakAfter = {"日連続", " days in a row", "天", "天"};
constexpr Four kJoin = {"・", " · ", "・", "・"};

}  // namespace

std::optional<std::string_view> DailyCaption(int sub) { return Pick(kToday, sub); }

std::string DailyProgress(int sub, bool clearedToday, int streak) {
  const auto cleared = Pick(kCleared, sub);
  // This one check covers the later Pick dereferences, which use the same index.
  if (!cleared) return {};
  std::string line = clearedToday ? std::string(*cleared) : std::string();
  // One day is no streak yet.
  if (streak >= 2) {
    // The joiner needs something before it: in English, cleared with streak 3 gives "Cleared · 3
    // days in a row".
    if (!line.empty()) line += *Pick(kJoin, sub);
    line += std::string(*Pick(kStreakBefore, sub)) + std::to_string(streak) + std::string(*Pick(kStreakAfter, sub));
  }
  return line;
}

std::string DailyName(int sub, std::string_view date) {
  const auto today = Pick(kToday, sub);
  if (!today) return {};
  return std::string(*today) + " " + std::string(date);
}

}  // namespace text
