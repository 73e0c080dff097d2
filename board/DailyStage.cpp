// A motif grows from its middle seed one orbit of the symmetry at a time, at random interior cells and colours,
// keeping each orbit only while the motif keeps one placement and stays within its band; it is done once its
// effort reaches the band. Only whole numbers and the node-limited measure decide, so every platform grows the
// same motif.
#include "board/DailyStage.h"

#include <algorithm>
#include <cstdint>

#include "board/CellIndex.h"
#include "board/Color.h"
#include "board/Prng.h"

namespace board {

namespace {

// Keeps the daily seeds apart from the small seed numbers people type.
constexpr std::uint64_t kDailySalt = 0x5354'4152'5749'4E44ull;

struct DayShape {
  EffortBand band;
  int mostSeeds;  // so that later days are harder by deduction and guessing more than by seeds
};

// Monday .. Sunday.
constexpr DayShape kDays[] = {{{8, 13}, 10},  {{14, 19}, 12}, {{20, 25}, 14}, {{26, 31}, 16},
                              {{32, 37}, 18}, {{38, 44}, 20}, {{45, 52}, 22}};

// The measure of one motif may take this many search nodes: the same everywhere, and a motif needing more is
// passed over.
constexpr std::int64_t kMeasureNodes = 20'000;

// Orbits tried in a row without one kept before the motif is begun anew.
constexpr int kTriesPerOrbit = 12;

// Far more than any day needs; reaching it would mean the bands above are out of reach.
constexpr int kMostAttempts = 400;

bool Interrupted(const SolveLimits& limits) {
  return limits.stop.stop_requested() || std::chrono::steady_clock::now() >= limits.deadline;
}

CellMask Interior() {
  const CellIndex& t = CellIndex::Get();
  CellMask inside;
  for (int i = 0; i < CELL_COUNT; ++i)
    if (t.closed[i].Count() == 7) inside.Set(i);
  return inside;
}

struct Motif {
  std::vector<std::pair<int, int>> seeds;  // (cell, channel)
  CellMask used;
};

std::vector<PlacedSeed> SeedsOf(const Motif& m) {
  const CellIndex& t = CellIndex::Get();
  std::vector<PlacedSeed> seeds;
  for (const auto& [cell, c] : m.seeds) seeds.push_back({t.pos[cell].x, t.pos[cell].y, COL::RED + c});
  std::sort(seeds.begin(), seeds.end(),
            [](const PlacedSeed& a, const PlacedSeed& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return seeds;
}

std::array<int, 3> StockOf(const Motif& m) {
  std::array<int, 3> stock{};
  for (const auto& [cell, c] : m.seeds) ++stock[c];
  return stock;
}

// Grows one motif; empty when it found no way on.
std::optional<DailyFirework> Grow(Prng& rng, const DayShape& day, const SolveLimits& limits, bool& interrupted) {
  const EffortBand band = day.band;
  const CellIndex& t = CellIndex::Get();
  const Symmetry symmetry = static_cast<Symmetry>(rng.Below(SYMMETRY_COUNT));
  const std::vector<CellMap> maps = SymmetryMaps(symmetry);
  const CellMask inside = Interior();
  const int middle = t.index[5][5];
  Motif motif;
  motif.seeds.emplace_back(middle, static_cast<int>(rng.Below(3)));
  motif.used.Set(middle);
  SolveLimits measure = limits;
  measure.maxNodes = std::min(limits.maxNodes, kMeasureNodes);
  for (int failed = 0; failed < kTriesPerOrbit;) {
    if (Interrupted(limits)) {
      interrupted = true;
      return std::nullopt;
    }
    std::vector<int> free;
    inside.Without(motif.used).ForEach([&](int i) { free.push_back(i); });
    if (free.empty()) return std::nullopt;
    const int cell = free[rng.Below(static_cast<std::uint32_t>(free.size()))];
    const int channel = static_cast<int>(rng.Below(3));
    Motif grown = motif;
    bool fits = true;
    CellMask orbit;
    for (const CellMap& map : maps) {
      const int image = map[cell];
      // An orbit that meets itself (a cell on an axis) is a seed fewer; one that meets the motif does not fit.
      if (orbit.Test(image)) continue;
      if (grown.used.Test(image)) fits = false;
      orbit.Set(image);
      grown.seeds.emplace_back(image, channel);
      grown.used.Set(image);
    }
    if (!fits || static_cast<int>(grown.seeds.size()) > day.mostSeeds) {
      ++failed;
      continue;
    }
    DailyFirework stage;
    stage.seeds = SeedsOf(grown);
    stage.goal = Launch(stage.seeds);
    stage.stock = StockOf(grown);
    stage.effort = MeasureEffort(stage.goal, stage.stock, measure);
    if (!stage.effort.complete || stage.effort.solutions != 1 || stage.effort.effort > band.most) {
      ++failed;
      continue;
    }
    failed = 0;
    motif = std::move(grown);
    if (stage.effort.effort >= band.least) {
      stage.symmetry = symmetry;
      return stage;
    }
  }
  return std::nullopt;
}

const DayShape& DayOf(std::chrono::year_month_day date) {
  return kDays[std::chrono::weekday(std::chrono::sys_days(date)).iso_encoding() - 1];
}

}  // namespace

std::chrono::year_month_day UtcDate(std::chrono::system_clock::time_point now) {
  return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(now));
}

EffortBand DailyEffortBand(std::chrono::year_month_day date) {
  return DayOf(date).band;
}

std::optional<DailyFirework> DailyStage(std::chrono::year_month_day date, const SolveLimits& limits) {
  if (!date.ok()) return std::nullopt;
  const auto day = static_cast<std::uint64_t>(std::chrono::sys_days(date).time_since_epoch().count());
  Prng rng(kDailySalt ^ day);
  for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
    bool interrupted = false;
    auto stage = Grow(rng, DayOf(date), limits, interrupted);
    if (interrupted) return std::nullopt;
    if (!stage) continue;
    stage->attempts = attempt;
    return stage;
  }
  return std::nullopt;
}

}  // namespace board
