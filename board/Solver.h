// The exact solver: the best quality a stage's stock can reach, with a placement that reaches it, and how many
// placements reach 100 %. Both can be stopped from outside (SolveLimits) and then say so.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "board/FieldData.h"
#include "board/Quality.h"
#include "board/Seeds.h"
#include "board/SolveLimits.h"

namespace board {

enum class SolveStatus {
  Solved,     // the answer is exact
  Stopped,    // a stop request or the deadline ended the search first; there is no answer
  Unlayable,  // the stock cannot be laid at all: a negative entry, or more seeds than cells
};

struct Solution {
  std::vector<PlacedSeed> seeds;  // exactly the stock, one seed per cell, in grid order
  Quality quality;                // what launching `seeds` scores; no placement of the stock scores higher
};

struct SolveResult {
  SolveStatus status = SolveStatus::Stopped;
  Solution solution;       // meaningful when Solved
  std::int64_t nodes = 0;  // search nodes visited
};

// `stock` holds the red, green and blue seeds to lay, all of them.
SolveResult Solve(const FieldData& goal, std::array<int, 3> stock, const SolveLimits& limits = {});

// The best quality as Solve finds it, by a placement that keeps as many of the `placed` seeds (taken from the
// stock, one per cell) as any placement reaching that quality can; seeds off the board or of no seed colour are
// never kept. The solution holds the whole stock, the kept seeds among it.
SolveResult SolveKeeping(const FieldData& goal, std::array<int, 3> stock, std::span<const PlacedSeed> placed,
                         const SolveLimits& limits = {});
// As above, and among the placements that keep the most of `placed`, one that keeps the most of `marked`: one
// seed of `placed` weighs more than all of `marked`. A cell in both is kept as `placed` has it.
SolveResult SolveKeeping(const FieldData& goal, std::array<int, 3> stock, std::span<const PlacedSeed> placed,
                         std::span<const PlacedSeed> marked, const SolveLimits& limits = {});

struct CountResult {
  SolveStatus status = SolveStatus::Stopped;
  int placements = 0;      // placements of the stock that hit every reachable goal cell: 0, 1, or 2 for "two or more"
  std::int64_t nodes = 0;  // search nodes visited
};

CountResult CountFullPlacements(const FieldData& goal, std::array<int, 3> stock, const SolveLimits& limits = {});

}  // namespace board
