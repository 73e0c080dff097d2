#include "board/StageGenerator.h"

#include <algorithm>

#include "board/CellIndex.h"
#include "board/Color.h"
#include "board/Prng.h"
#include "board/Solver.h"

namespace board {

namespace {

struct Shape {
  int fewestSeeds, mostSeeds;
  int nearPercent;  // how often a seed lands within two steps of one already laid, so that colours mix
};

// By difficulty 1..5: placements that mostly measure up to that grade.
constexpr Shape kShapes[] = {{3, 6, 30}, {6, 9, 50}, {8, 13, 60}, {11, 17, 70}, {15, 22, 80}};

// The proof of one placement may take this many search nodes; harder ones are passed over.
constexpr std::int64_t kProofNodes = 1 << 16;

// Places tried for each seed before the placement is given up.
constexpr int kTriesPerSeed = 20;

// Enough that every difficulty finds its stage; reaching it would mean the shapes above are wrong.
constexpr int kMostAttempts = 1000;

bool Interrupted(const SolveLimits& limits) {
  return limits.stop.stop_requested() || std::chrono::steady_clock::now() >= limits.deadline;
}

// Adds seeds one at a time, each where the placement so far stays the only one that reaches 100 %. Empty when
// some seed finds no such place, or when `limits` ask to stop (then `interrupted` is set).
std::optional<GeneratedStage> Grow(Prng& rng, const Shape& shape, const SolveLimits& limits, bool& interrupted) {
  const CellIndex& t = CellIndex::Get();
  const int count = shape.fewestSeeds + static_cast<int>(rng.Below(shape.mostSeeds - shape.fewestSeeds + 1));
  GeneratedStage stage;
  CellMask used, all;
  for (int i = 0; i < CELL_COUNT; ++i) all.Set(i);
  std::vector<int> cells;
  auto pick = [&](CellMask from) {
    std::vector<int> free;
    from.Without(used).ForEach([&](int i) { free.push_back(i); });
    return free.empty() ? -1 : free[rng.Below(static_cast<std::uint32_t>(free.size()))];
  };
  std::int64_t proofNodes = 0;
  while (static_cast<int>(cells.size()) < count) {
    bool placed = false;
    for (int turn = 0; turn < kTriesPerSeed && !placed; ++turn) {
      if (Interrupted(limits)) {
        interrupted = true;
        return std::nullopt;
      }
      int cell = -1;
      if (!cells.empty() && static_cast<int>(rng.Below(100)) < shape.nearPercent)
        cell = pick(t.within2[cells[rng.Below(static_cast<std::uint32_t>(cells.size()))]]);
      if (cell < 0) cell = pick(all);
      const int channel = static_cast<int>(rng.Below(3));
      auto seeds = stage.seeds;
      seeds.push_back({t.pos[cell].x, t.pos[cell].y, COL::RED + channel});
      auto stock = stage.stock;
      ++stock[channel];
      const FieldData goal = Launch(seeds);
      const CountResult proof = CountFullPlacements(goal, stock, limits);
      if (proof.status != SolveStatus::Solved || proof.placements != 1) continue;
      stage.seeds = std::move(seeds);
      stage.stock = stock;
      stage.goal = goal;
      proofNodes = proof.nodes;
      used.Set(cell);
      cells.push_back(cell);
      placed = true;
    }
    if (!placed) return std::nullopt;
  }
  std::sort(stage.seeds.begin(), stage.seeds.end(),
            [](const PlacedSeed& a, const PlacedSeed& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  stage.difficulty = MeasureDifficulty(stage.goal, stage.stock, proofNodes);
  return stage;
}

}  // namespace

std::optional<GeneratedStage> GenerateStage(std::uint64_t seed, int difficulty, const SolveLimits& limits) {
  if (difficulty < MIN_DIFFICULTY || difficulty > MAX_DIFFICULTY) return std::nullopt;
  Prng rng(Prng(seed).Next() + static_cast<std::uint64_t>(difficulty));
  SolveLimits proof = limits;
  proof.maxNodes = std::min(limits.maxNodes, kProofNodes);
  for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
    bool interrupted = false;
    auto stage = Grow(rng, kShapes[difficulty - 1], proof, interrupted);
    if (interrupted) return std::nullopt;
    if (!stage || stage->difficulty.grade != difficulty) continue;
    stage->attempts = attempt;
    return stage;
  }
  return std::nullopt;
}

}  // namespace board
