// Deepens the number of misses allowed from a bound up until a placement turns up, so the first one found is the
// best. The bound to start from is the best each channel could do alone: when one channel is short of seeds,
// that is usually the answer, and laying the channels one after another finds a placement that reaches it
// without searching the channels that are not short in vain.
#include "board/Solver.h"

#include <algorithm>
#include <numeric>
#include <ranges>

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

// Nodes the search over all channels gets to find a placement that hits everything, before the channels are
// taken one by one.
constexpr std::int64_t kQuickNodes = 2000;

// The fewest misses `search` allows, from `from` up; -1 when stopped.
int Deepen(CoverSearch& search, int from) {
  for (int misses = from;; ++misses) {
    const CoverSearch::Outcome outcome = search.Run(misses, 1);
    if (outcome == CoverSearch::Outcome::Stopped) return -1;
    if (outcome == CoverSearch::Outcome::Found) return misses;
  }
}

}  // namespace

SolveResult Solve(const FieldData& goal, std::array<int, 3> stock, const SolveLimits& limits) {
  SolveResult result;
  if (!Layable(stock)) {
    result.status = SolveStatus::Unlayable;
    return result;
  }
  auto answer = [&](std::vector<std::pair<int, int>> cells) {
    result.status = SolveStatus::Solved;
    result.solution.seeds = SeedsOf(std::move(cells));
    result.solution.quality = CompareWithGoal(Launch(result.solution.seeds), goal);
    return result;
  };
  CoverSearch search(goal, stock, limits);
  int from = search.FewestMisses();
  // A stage its stock can clear in full is usually settled in a few nodes by the search over all channels.
  if (from == 0) {
    SolveLimits quick = limits;
    quick.maxNodes = std::min(limits.maxNodes, kQuickNodes);
    CoverSearch full(goal, stock, quick);
    const CoverSearch::Outcome outcome = full.Run(0, 1);
    result.nodes += full.Nodes();
    if (outcome == CoverSearch::Outcome::Found) return answer(full.Placement());
  }
  std::array<int, 3> alone{};
  std::vector<std::pair<int, int>> hint;
  for (int c = 0; c < 3; ++c) {
    CoverSearch one(goal, stock, limits);
    one.KeepOnly(c);
    alone[c] = Deepen(one, one.FewestMisses());
    result.nodes += one.Nodes();
    if (alone[c] < 0) return result;
    from = std::max(from, alone[c]);
    hint.insert(hint.end(), one.Placement().begin(), one.Placement().end());
  }
  // Most often the channels' own answers fit together: lay one channel's, then the next one's round it, and so on.
  std::vector<std::array<int, 3>> orders;
  std::array<int, 3> order = {0, 1, 2};
  do orders.push_back(order);
  while (std::next_permutation(order.begin(), order.end()));
  std::stable_sort(orders.begin(), orders.end(),
                   [&](const auto& a, const auto& b) { return alone[a[0]] > alone[b[0]]; });
  for (const auto& o : orders) {
    std::vector<std::pair<int, int>> laid;
    unsigned done = 0;
    bool fits = true;
    for (int c : o) {
      CoverSearch next(goal, stock, limits);
      next.Fix(laid, done);
      next.KeepOnly(c);
      const CoverSearch::Outcome outcome = next.Run(from, 1);
      result.nodes += next.Nodes();
      if (outcome == CoverSearch::Outcome::Stopped) return result;
      if (outcome == CoverSearch::Outcome::None) {
        fits = false;
        break;
      }
      laid.insert(laid.end(), next.Placement().begin(), next.Placement().end());
      done |= 1u << c;
    }
    if (fits) return answer(std::move(laid));
  }
  search.Hint(hint);
  const int misses = Deepen(search, from);
  result.nodes += search.Nodes();
  if (misses < 0) return result;
  return answer(search.Placement());
}

namespace {

// A seed that may be kept, as a (cell, channel) pair, and what keeping it is worth.
struct Keepable {
  int cell, channel, weight;
};

// The seeds of `placed` that may be kept at `misses` at all, added to `cells` with `weight` each.
void AddKeepable(const FieldData& goal, std::span<const PlacedSeed> placed, std::array<int, 3> stock, int misses,
                 int weight, CellMask& taken, std::vector<Keepable>& cells) {
  const CellIndex& t = CellIndex::Get();
  for (const PlacedSeed& s : placed) {
    if (!IsCell(s.x, s.y)) continue;
    const int cell = t.index[s.x][s.y];
    const int c = s.color - COL::RED;
    if (cell < 0 || c < 0 || c > 2 || stock[c] == 0 || taken.Test(cell)) continue;
    // A seed that alone spoils more cells than may be missed is in no answer.
    int spoilt = 0;
    t.closed[cell].ForEach([&](int u) {
      const std::int32_t want = goal(t.pos[u].x, t.pos[u].y);
      if (want >= COL::RED && want <= COL::WHITE && !(ChannelsOf(want) >> c & 1u)) ++spoilt;
    });
    if (spoilt > misses) continue;
    taken.Set(cell);
    cells.push_back({cell, c, weight});
  }
}

bool Within(const std::vector<std::pair<int, int>>& kept, std::array<int, 3> stock) {
  for (const auto& [cell, c] : kept)
    if (--stock[c] < 0) return false;
  return true;
}

}  // namespace

SolveResult SolveKeeping(const FieldData& goal, std::array<int, 3> stock, std::span<const PlacedSeed> placed,
                         const SolveLimits& limits) {
  return SolveKeeping(goal, stock, placed, {}, limits);
}

SolveResult SolveKeeping(const FieldData& goal, std::array<int, 3> stock, std::span<const PlacedSeed> placed,
                         std::span<const PlacedSeed> marked, const SolveLimits& limits) {
  SolveResult best = Solve(goal, stock, limits);
  if (best.status != SolveStatus::Solved) return best;
  const int misses = CoverSearch(goal, stock, limits).Reachable() - best.solution.quality.matched;
  std::vector<Keepable> cells;
  CellMask taken;
  // The player's own seeds come first and each outweighs every mark together.
  AddKeepable(goal, placed, stock, misses, static_cast<int>(marked.size()) + 1, taken, cells);
  AddKeepable(goal, marked, stock, misses, 1, taken, cells);
  auto keeps = [&](const std::vector<PlacedSeed>& seeds) {
    return std::all_of(cells.begin(), cells.end(), [&](const Keepable& k) {
      const GridPos& at = CellIndex::Get().pos[k.cell];
      return std::find(seeds.begin(), seeds.end(), PlacedSeed{at.x, at.y, COL::RED + k.channel}) != seeds.end();
    });
  };
  if (keeps(best.solution.seeds)) return best;
  // Seeds are taken in or left out one by one. A set that cannot stay is never grown (no larger set holding it
  // can), and a branch ends once even all the seeds left could not beat the weight kept so far.
  using Cells = std::vector<std::pair<int, int>>;
  std::vector<int> weightFrom(cells.size() + 1, 0);
  for (std::size_t i = cells.size(); i-- > 0;) weightFrom[i] = weightFrom[i + 1] + cells[i].weight;
  Cells kept, most, answer;
  int keptWeight = 0, mostWeight = 0;
  bool stopped = false;
  auto walk = [&](auto&& self, std::size_t next, const Cells& placement) -> void {
    if (stopped || keptWeight + weightFrom[next] <= mostWeight) return;
    if (next == cells.size()) {
      most = kept;
      mostWeight = keptWeight;
      answer = placement;
      return;
    }
    kept.emplace_back(cells[next].cell, cells[next].channel);
    keptWeight += cells[next].weight;
    if (Within(kept, stock)) {
      CoverSearch search(goal, stock, limits);
      search.Keep(kept);
      const CoverSearch::Outcome outcome = search.Run(misses, 1);
      best.nodes += search.Nodes();
      if (outcome == CoverSearch::Outcome::Stopped) stopped = true;
      if (outcome == CoverSearch::Outcome::Found) self(self, next + 1, search.Placement());
    }
    kept.pop_back();
    keptWeight -= cells[next].weight;
    self(self, next + 1, placement);
  };
  walk(walk, 0, {});
  if (stopped) return {SolveStatus::Stopped, {}, best.nodes};
  if (most.empty()) return best;
  most.insert(most.end(), answer.begin(), answer.end());
  best.solution.seeds = SeedsOf(std::move(most));
  best.solution.quality = CompareWithGoal(Launch(best.solution.seeds), goal);
  return best;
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
