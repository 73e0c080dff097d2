/*
 * Serves the caption alone, or joined by a space to a date the caller has already formatted.
 */
#include "text/DailyTexts.h"

#include "text/Language.h"

namespace text {

namespace {

constexpr Four kToday = {"今日の花火", "Today's firework", "今日烟花", "今日煙花"};

}  // namespace

std::optional<std::string_view> DailyCaption(int sub) { return Pick(kToday, sub); }

std::string DailyName(int sub, std::string_view date) {
  const auto today = Pick(kToday, sub);
  // Without a caption the date is dropped too.
  if (!today) return {};
  return std::string(*today) + " " + std::string(date);
}

}  // namespace text
