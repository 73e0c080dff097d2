// Today's firework: a motif made from a date in UTC, so every player gets the same one that day. A motif has a
// symmetry (a mirror or turns about the middle), a seed in the middle and no seed on the rim; it has exactly
// one placement reaching 100 % with its dark cells dark, and the player's effort on it (MeasureEffort) lies in
// the band of its weekday, so each week rises from Monday to Sunday.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include "board/Effort.h"
#include "board/FieldData.h"
#include "board/Seeds.h"
#include "board/SolveLimits.h"
#include "board/Symmetry.h"

namespace board {

struct DailyFirework {
  FieldData goal;
  std::array<int, 3> stock{};
  std::vector<PlacedSeed> seeds;  // the one placement, in grid order
  Symmetry symmetry = Symmetry::Mirror;
  Effort effort;
  int attempts = 0;  // motifs begun until this one was kept
};

struct EffortBand {
  int least = 0, most = 0;
};

// The date in UTC at `now`.
std::chrono::year_month_day UtcDate(std::chrono::system_clock::time_point now);

// The effort the day's motif has: Monday's band lies below Tuesday's and so on to Sunday's.
EffortBand DailyEffortBand(std::chrono::year_month_day date);

// Empty for a date that does not exist, or when `limits` stopped it.
std::optional<DailyFirework> DailyStage(std::chrono::year_month_day date, const SolveLimits& limits = {});

}  // namespace board
