// Deepens the number of misses allowed from the bound up until a placement turns up, so the first one found is
// the best.
#include "board/Solver.h"

#include <algorithm>
#include <numeric>

#include "board/CellIndex.h"
#include "board/Color.h"
#include "board/CoverSearch.h"

namespace board {

namespace {

bool Layable(std::array<int, 3> stock) {
  return std::all_of(stock.begin(), stock.end(), [](int s) { return s >= 0; }) &&
         std::accumulate(stock.begin(), stock.end(), 0) <= CELL_COUNT;
}

std::vector<PlacedSeed> SeedsOf(std::vector<std::pair<int, int>> cells) {
  const CellIndex& t = CellIndex::Get();
  std::sort(cells.begin(), cells.end());
  std::vector<PlacedSeed> seeds;
  for (const auto& [cell, c] : cells) seeds.push_back({t.pos[cell].x, t.pos[cell].y, COL::RED + c});
  return seeds;
}

}  // namespace

SolveResult Solve(const FieldData& goal, std::array<int, 3> stock, const SolveLimits& limits) {
  SolveResult result;
  if (!Layable(stock)) {
    result.status = SolveStatus::Unlayable;
    return result;
  }
  CoverSearch search(goal, stock, limits);
  for (int misses = search.FewestMisses(); misses <= search.Reachable(); ++misses) {
    const CoverSearch::Outcome outcome = search.Run(misses, 1);
    result.nodes = search.Nodes();
    if (outcome == CoverSearch::Outcome::Stopped) return result;
    if (outcome == CoverSearch::Outcome::Found) break;
  }
  result.status = SolveStatus::Solved;
  result.solution.seeds = SeedsOf(search.Placement());
  result.solution.quality = CompareWithGoal(Launch(result.solution.seeds), goal);
  return result;
}

CountResult CountFullPlacements(const FieldData& goal, std::array<int, 3> stock, const SolveLimits& limits) {
  CountResult result;
  if (!Layable(stock)) {
    result.status = SolveStatus::Unlayable;
    return result;
  }
  CoverSearch search(goal, stock, limits);
  const bool possible = search.FewestMisses() == 0;
  const CoverSearch::Outcome outcome = possible ? search.Run(0, 2) : CoverSearch::Outcome::None;
  result.nodes = search.Nodes();
  if (outcome == CoverSearch::Outcome::Stopped) return result;
  result.status = SolveStatus::Solved;
  result.placements = search.Found();
  return result;
}

}  // namespace board
