// Two searches. First, whether every reachable goal cell can be hit: seeds of one colour only light that
// colour's channel, so each channel is a covering problem of its own (cover the cells that need it, never
// touch a cell that must stay without it), coupled only by one seed per cell. Branching on the
// hardest uncovered cell, with a packing bound, settles that at once for any real stage. When it cannot be
// done, a branch and bound over the cells in grid order finds the best partial hit.
#include "tools/stage/Solver.h"

#include <algorithm>
#include <numeric>

#include "board/Color.h"
#include "tools/stage/CellIndex.h"

namespace stagetool {

namespace {

constexpr int kCells = board::CELL_COUNT;

struct Goal {
  std::array<unsigned, kCells> bits{};  // channels the cell must show
  CellMask target;                      // cells a launch can hit: goal colours 1..7
};

Goal ReadGoal(const board::FieldData& goal) {
  const CellIndex& t = CellIndex::Get();
  Goal g;
  for (int i = 0; i < kCells; ++i) {
    const std::int32_t c = goal(t.pos[i].x, t.pos[i].y);
    if (c >= COL::RED && c <= COL::WHITE) {
      g.target.Set(i);
      g.bits[i] = board::ChannelsOf(c);
    }
  }
  return g;
}

class FullHit {
 public:
  FullHit(const Goal& goal, std::array<int, 3> stock) : t_(CellIndex::Get()), stock_(stock) {
    for (int c = 0; c < 3; ++c) {
      CellMask off;
      goal.target.ForEach([&](int i) { (goal.bits[i] >> c & 1u ? on_[c] : off).Set(i); });
      for (int i = 0; i < kCells; ++i)
        if (!(t_.closed[i] & off).Any()) allowed_[c].Set(i);
    }
  }

  std::optional<std::vector<std::pair<int, int>>> Run() {
    if (Search({}, {}, {0, 0, 0}, {})) return path_;
    return std::nullopt;
  }

 private:
  // Seeds needed to cover `open`, at least: cells more than two steps apart need a seed each.
  int Needed(CellMask open) const {
    int n = 0;
    for (; open.Any(); ++n) open = open.Without(t_.within2[open.First()]);
    return n;
  }

  bool Search(std::array<CellMask, 3> covered, std::array<CellMask, 3> excluded, std::array<int, 3> placed,
              CellMask used) {
    int channel = -1, bestCount = kCells + 1;
    CellMask choices;
    for (int c = 0; c < 3; ++c) {
      const CellMask open = on_[c].Without(covered[c]);
      if (!open.Any()) continue;
      if (Needed(open) > stock_[c] - placed[c]) return false;
      bool dead = false;
      open.ForEach([&](int u) {
        const CellMask cand = (allowed_[c] & t_.closed[u]).Without(used).Without(excluded[c]);
        const int n = cand.Count();
        if (n == 0) dead = true;
        if (n < bestCount) {
          bestCount = n;
          channel = c;
          choices = cand;
        }
      });
      if (dead) return false;
    }
    if (channel < 0) return PlaceRest(used, placed);

    const CellMask open = on_[channel].Without(covered[channel]);
    std::vector<std::pair<int, int>> order;  // (newly covered cells, seed cell)
    choices.ForEach([&](int s) { order.emplace_back((t_.closed[s] & open).Count(), s); });
    std::sort(order.begin(), order.end(), [](auto a, auto b) { return a.first > b.first; });
    for (const auto& [gain, s] : order) {
      auto nextCovered = covered;
      nextCovered[channel] |= t_.closed[s];
      auto nextPlaced = placed;
      ++nextPlaced[channel];
      CellMask nextUsed = used;
      nextUsed.Set(s);
      path_.emplace_back(s, channel);
      if (Search(nextCovered, excluded, nextPlaced, nextUsed)) return true;
      path_.pop_back();
      // Every placement with this seed has been tried.
      excluded[channel].Set(s);
    }
    return false;
  }

  // Lays the seeds left over where they spoil nothing, one per cell (bipartite matching).
  bool PlaceRest(CellMask used, std::array<int, 3> placed) {
    std::vector<int> rest;
    for (int c = 0; c < 3; ++c) rest.insert(rest.end(), stock_[c] - placed[c], c);
    std::array<int, kCells> owner;
    owner.fill(-1);
    std::array<bool, kCells> seen{};
    auto augment = [&](auto&& self, int k) -> bool {
      const CellMask cand = allowed_[rest[k]].Without(used);
      bool found = false;
      cand.ForEach([&](int cell) {
        if (found || seen[cell]) return;
        seen[cell] = true;
        if (owner[cell] < 0 || self(self, owner[cell])) {
          owner[cell] = k;
          found = true;
        }
      });
      return found;
    };
    for (int k = 0; k < static_cast<int>(rest.size()); ++k) {
      seen.fill(false);
      if (!augment(augment, k)) return false;
    }
    for (int cell = 0; cell < kCells; ++cell)
      if (owner[cell] >= 0) path_.emplace_back(cell, rest[owner[cell]]);
    return true;
  }

  const CellIndex& t_;
  std::array<int, 3> stock_;
  std::array<CellMask, 3> on_, allowed_;
  std::vector<std::pair<int, int>> path_;  // (cell, channel)
};

class BestHit {
 public:
  BestHit(const Goal& goal, std::array<int, 3> stock) : t_(CellIndex::Get()), goal_(goal), rest_(stock) {
    for (int i = 0; i < kCells; ++i) open_[i] = t_.closed[i].Count();
  }

  std::vector<std::pair<int, int>> Run() {
    Dfs(0);
    return bestPath_;
  }

 private:
  // Goal cells that can still be hit, plus those already hit for good.
  int Bound() const {
    int settled = 0, pending = 0;
    const int reach = 7 * (rest_[0] + rest_[1] + rest_[2]);
    goal_.target.ForEach([&](int i) {
      const unsigned want = goal_.bits[i];
      if ((lit_[i] & ~want) != 0) return;
      const unsigned missing = want & ~lit_[i];
      if (missing == 0) {
        ++settled;
        return;
      }
      if (std::popcount(missing) > open_[i]) return;
      for (int c = 0; c < 3; ++c)
        if ((missing >> c & 1u) && rest_[c] == 0) return;
      ++pending;
    });
    return settled + std::min(pending, reach);
  }

  void Dfs(int cell) {
    const int left = rest_[0] + rest_[1] + rest_[2];
    if (left > kCells - cell) return;
    if (cell == kCells) {
      const int hit = Bound();  // every cell is decided: the bound is the score
      if (hit > best_) {
        best_ = hit;
        bestPath_ = path_;
      }
      return;
    }
    if (Bound() <= best_) return;
    // Colours the goal cell itself wants first, then nothing, then the others.
    std::array<int, 4> tries;
    int n = 0;
    for (int c = 0; c < 3; ++c)
      if (goal_.bits[cell] >> c & 1u) tries[n++] = c;
    tries[n++] = -1;
    for (int c = 0; c < 3; ++c)
      if (!(goal_.bits[cell] >> c & 1u)) tries[n++] = c;
    for (int k = 0; k < n; ++k) {
      const int c = tries[k];
      if (c >= 0 && rest_[c] == 0) continue;
      if (c < 0 && left == kCells - cell) continue;
      Apply(cell, c, +1);
      Dfs(cell + 1);
      Apply(cell, c, -1);
    }
  }

  void Apply(int cell, int c, int dir) {
    const CellMask& around = t_.closed[cell];
    if (dir > 0) {
      saved_[cell] = {};
      int k = 0;
      around.ForEach([&](int i) {
        saved_[cell][k++] = lit_[i];
        --open_[i];
        if (c >= 0) lit_[i] |= 1u << c;
      });
      if (c >= 0) {
        --rest_[c];
        path_.emplace_back(cell, c);
      }
    } else {
      int k = 0;
      around.ForEach([&](int i) {
        lit_[i] = saved_[cell][k++];
        ++open_[i];
      });
      if (c >= 0) {
        ++rest_[c];
        path_.pop_back();
      }
    }
  }

  const CellIndex& t_;
  const Goal& goal_;
  std::array<int, 3> rest_;
  std::array<unsigned, kCells> lit_{};
  std::array<int, kCells> open_{};  // undecided cells in each cell's reach
  std::array<std::array<unsigned, 7>, kCells> saved_{};
  std::vector<std::pair<int, int>> path_, bestPath_;
  int best_ = -1;
};

}  // namespace

std::optional<Solution> Solve(const board::FieldData& goal, std::array<int, 3> stock) {
  if (std::any_of(stock.begin(), stock.end(), [](int s) { return s < 0; })) return std::nullopt;
  if (std::accumulate(stock.begin(), stock.end(), 0) > kCells) return std::nullopt;
  const Goal g = ReadGoal(goal);
  auto cells = FullHit(g, stock).Run();
  if (!cells) cells = BestHit(g, stock).Run();

  const CellIndex& t = CellIndex::Get();
  std::sort(cells->begin(), cells->end());
  Solution s;
  for (const auto& [cell, c] : *cells) s.seeds.push_back({t.pos[cell].x, t.pos[cell].y, COL::RED + c});
  s.quality = board::CompareWithGoal(board::Launch(s.seeds), goal);
  return s;
}

}  // namespace stagetool
