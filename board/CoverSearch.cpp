// Branching takes the wanted, unlit cell with the fewest ways left to light it: one per seed that could stand
// next to it, plus giving the cell up while misses remain. A seed once tried is excluded from the later
// branches, so no placement is reached twice. The bound counts the misses the stock cannot avoid.
#include "board/CoverSearch.h"

#include <algorithm>

#include "board/Color.h"

namespace board {

namespace {

constexpr int kCells = CELL_COUNT;

CellMask AllCells() {
  CellMask all;
  for (int i = 0; i < kCells; ++i) all.Set(i);
  return all;
}

// One seed per cell for each channel in `slots`, on cells of `allowed[channel]`; false when impossible.
bool Match(const std::vector<int>& slots, const std::array<CellMask, 3>& allowed, std::array<int, kCells>& owner) {
  owner.fill(-1);
  std::array<bool, kCells> seen{};
  auto augment = [&](auto&& self, int k) -> bool {
    bool found = false;
    allowed[slots[k]].ForEach([&](int cell) {
      if (found || seen[cell]) return;
      seen[cell] = true;
      if (owner[cell] < 0 || self(self, owner[cell])) {
        owner[cell] = k;
        found = true;
      }
    });
    return found;
  };
  for (int k = 0; k < static_cast<int>(slots.size()); ++k) {
    seen.fill(false);
    if (!augment(augment, k)) return false;
  }
  return true;
}

}  // namespace

CoverSearch::CoverSearch(const FieldData& goal, std::array<int, 3> stock, const SolveLimits& limits)
    : t_(CellIndex::Get()), limits_(limits), stock_(stock) {
  for (int i = 0; i < kCells; ++i) {
    const std::int32_t c = goal(t_.pos[i].x, t_.pos[i].y);
    if (c < COL::RED || c > COL::WHITE) continue;
    target_.Set(i);
    for (int ch = 0; ch < 3; ++ch) (ChannelsOf(c) >> ch & 1u ? want_[ch] : forbid_[ch]).Set(i);
  }
  // Cells wanting a channel the stock has no seed of are missed by every placement.
  for (int c = 0; c < 3; ++c)
    if (stock_[c] == 0) start_.lost |= want_[c];
  start_.misses = start_.lost.Count();
}

void CoverSearch::KeepOnly(int channel) {
  for (int c = 0; c < 3; ++c)
    if (c != channel) {
      want_[c] = forbid_[c] = {};
      stock_[c] = 0;
    }
}

void CoverSearch::Hint(const std::vector<std::pair<int, int>>& placement) {
  for (const auto& [cell, c] : placement) hint_[c].Set(cell);
}

void CoverSearch::Fix(const std::vector<std::pair<int, int>>& placement, unsigned channels) {
  std::array<CellMask, 3> lit;
  for (const auto& [cell, c] : placement) {
    lit[c] |= t_.closed[cell];
    start_.used.Set(cell);
  }
  for (int c = 0; c < 3; ++c)
    if (channels >> c & 1u) start_.lost |= want_[c].Without(lit[c]) | (forbid_[c] & lit[c]);
  start_.misses = start_.lost.Count();
}

void CoverSearch::Keep(const std::vector<std::pair<int, int>>& placement) {
  for (const auto& [cell, c] : placement) {
    start_.covered[c] |= t_.closed[cell];
    start_.used.Set(cell);
    start_.lost |= t_.closed[cell] & forbid_[c];
    --stock_[c];
  }
  start_.misses = start_.lost.Count();
}

CoverSearch::Node CoverSearch::Root() const {
  Node root = start_;
  root.left = stock_;
  return root;
}

int CoverSearch::FewestMisses() const {
  const Node root = Root();
  return root.misses + MissBound(root, ReachOf(root, Reachable()));
}

CoverSearch::Outcome CoverSearch::Run(int misses, int cap) {
  budget_ = misses;
  cap_ = cap;
  found_ = 0;
  path_.clear();
  first_.clear();
  Node root = Root();
  Search(root);
  if (stopped_) return Outcome::Stopped;
  return found_ > 0 ? Outcome::Found : Outcome::None;
}

bool CoverSearch::Stopped() {
  if (stopped_) return true;
  if (++nodes_ > limits_.maxNodes) return stopped_ = true;
  if ((nodes_ & 255) == 0)
    stopped_ = limits_.stop.stop_requested() || std::chrono::steady_clock::now() >= limits_.deadline;
  return stopped_;
}

std::array<CellMask, 3> CoverSearch::Open(const Node& n) const {
  std::array<CellMask, 3> open;
  for (int c = 0; c < 3; ++c) open[c] = want_[c].Without(n.covered[c]).Without(n.lost);
  return open;
}

int CoverSearch::Spoilt(const Node& n, int channel, int cell) const {
  return (t_.closed[cell] & forbid_[channel]).Without(n.lost).Count();
}

CoverSearch::Reach CoverSearch::ReachOf(const Node& n, int slack) const {
  Reach r;
  r.open = Open(n);
  const CellMask free = AllCells().Without(n.used);
  for (int c = 0; c < 3; ++c) {
    if (n.left[c] == 0) continue;
    // A seed spoils something exactly when it stands next to a cell that must stay without its channel.
    CellMask near;
    forbid_[c].Without(n.lost).ForEach([&](int x) { near |= t_.closed[x]; });
    const CellMask seeds = free.Without(n.excluded[c]);
    r.usable[c] = seeds.Without(near);
    if (slack > 0)
      (seeds & near).ForEach([&](int s) {
        if (Spoilt(n, c, s) <= slack) r.usable[c].Set(s);
      });
  }
  return r;
}

// Open cells no usable seed can light are misses already. Beyond them, per channel: open cells whose ways to be
// lit are pairwise disjoint need a seed each, and the seeds left light so many open cells at best. Packings
// kept disjoint across channels add up.
int CoverSearch::MissBound(const Node& n, const Reach& r) const {
  std::array<CellMask, 3> dead;
  CellMask allDead;
  for (int c = 0; c < 3; ++c) {
    r.open[c].ForEach([&](int u) {
      if (!(t_.closed[u] & r.usable[c]).Any()) dead[c].Set(u);
    });
    allDead |= dead[c];
  }
  int most = 0, sum = allDead.Count();
  CellMask taken = allDead;
  for (int c = 0; c < 3; ++c) {
    const CellMask live = r.open[c].Without(dead[c]);
    if (!live.Any()) {
      most = std::max(most, dead[c].Count());
      continue;
    }
    std::array<CellMask, 8> byWays;
    live.ForEach([&](int u) { byWays[(t_.closed[u] & r.usable[c]).Count()].Set(u); });
    int packed = 0, packedApart = 0;
    CellMask lit, litApart;
    for (int k = 1; k <= 7; ++k)
      byWays[k].ForEach([&](int u) {
        const CellMask ways = t_.closed[u] & r.usable[c];
        if (!(ways & lit).Any()) {
          ++packed;
          lit |= ways;
        }
        if (!taken.Test(u) && !(ways & litApart).Any()) {
          ++packedApart;
          litApart |= ways;
          taken.Set(u);
        }
      });
    sum += std::max(0, packedApart - n.left[c]);
    std::array<int, 8> gains{};
    r.usable[c].ForEach([&](int s) { ++gains[(t_.closed[s] & live).Count()]; });
    int reach = 0;
    for (int g = 7, seeds = n.left[c]; g > 0 && seeds > 0; --g) {
      const int k = std::min(seeds, gains[g]);
      reach += k * g;
      seeds -= k;
    }
    most = std::max(most, dead[c].Count() + std::max({0, packed - n.left[c], live.Count() - reach}));
  }
  return std::max(most, sum);
}

bool CoverSearch::Place(Node& n, int channel, int cell) {
  Node child = n;
  const CellMask spoilt = (t_.closed[cell] & forbid_[channel]).Without(n.lost);
  child.covered[channel] |= t_.closed[cell];
  child.used.Set(cell);
  child.lost |= spoilt;
  child.misses += spoilt.Count();
  --child.left[channel];
  path_.emplace_back(cell, channel);
  const bool done = Search(child);
  path_.pop_back();
  // Every placement with this seed has now been tried.
  n.excluded[channel].Set(cell);
  return done;
}

bool CoverSearch::Search(Node& n) {
  if (Stopped()) return true;
  const int slack = budget_ - n.misses;
  const Reach r = ReachOf(n, slack);
  if (!r.open[0].Any() && !r.open[1].Any() && !r.open[2].Any()) return Leaf(n, slack);
  if (MissBound(n, r) > slack) return false;

  int channel = -1, cell = -1, fewest = kCells + 2;
  for (int c = 0; c < 3 && fewest > 0; ++c)
    r.open[c].ForEach([&](int u) {
      const int ways = (t_.closed[u] & r.usable[c]).Count() + (slack > 0 ? 1 : 0);
      if (ways < fewest) {
        fewest = ways;
        channel = c;
        cell = u;
      }
    });
  if (fewest == 0) return false;

  struct Option {
    bool hinted;
    int cost, gain, seed;
  };
  std::vector<Option> options;
  (t_.closed[cell] & r.usable[channel]).ForEach([&](int s) {
    options.push_back({hint_[channel].Test(s), Spoilt(n, channel, s), (t_.closed[s] & r.open[channel]).Count(), s});
  });
  std::sort(options.begin(), options.end(), [](const Option& a, const Option& b) {
    if (a.hinted != b.hinted) return a.hinted;
    return a.cost != b.cost ? a.cost < b.cost : a.gain > b.gain;
  });
  for (const Option& o : options)
    if (Place(n, channel, o.seed)) return true;
  if (slack == 0) return false;
  Node child = n;
  child.lost.Set(cell);
  ++child.misses;
  return Search(child);
}

// Every wanted cell is lit or given up; what remains is to lay the seeds left over.
bool CoverSearch::Leaf(Node& n, int slack) {
  std::vector<std::pair<int, int>> rest;
  const int ways = LayRest(n, cap_ - found_, &rest);
  if (ways > 0) {
    Record(rest);
    found_ += ways;
    return found_ >= cap_;
  }
  if (slack == 0) return false;
  // No laying spoils nothing: try each cell for one left-over seed, cheapest first.
  int channel = 0;
  while (n.left[channel] == 0) ++channel;
  std::vector<std::pair<int, int>> options;
  AllCells().Without(n.used).Without(n.excluded[channel]).ForEach([&](int s) {
    const int cost = Spoilt(n, channel, s);
    if (cost <= slack) options.emplace_back(cost, s);
  });
  std::sort(options.begin(), options.end());
  for (const auto& [cost, s] : options)
    if (Place(n, channel, s)) return true;
  return false;
}

int CoverSearch::LayRest(const Node& n, int cap, std::vector<std::pair<int, int>>* laid) const {
  std::vector<int> slots;
  std::array<CellMask, 3> allowed;
  const CellMask free = AllCells().Without(n.used);
  for (int c = 0; c < 3; ++c) {
    if (n.left[c] == 0) continue;
    slots.insert(slots.end(), n.left[c], c);
    free.Without(n.excluded[c]).ForEach([&](int s) {
      if (Spoilt(n, c, s) == 0) allowed[c].Set(s);
    });
  }
  std::array<int, kCells> owner;
  if (!Match(slots, allowed, owner)) return 0;
  for (int cell = 0; cell < kCells; ++cell)
    if (owner[cell] >= 0) laid->emplace_back(cell, slots[owner[cell]]);
  if (cap < 2) return 1;
  // Another laying leaves out at least one (cell, channel) of this one.
  std::array<int, kCells> other;
  for (const auto& [cell, c] : *laid) {
    auto without = allowed;
    CellMask one;
    one.Set(cell);
    without[c] = without[c].Without(one);
    if (Match(slots, without, other)) return 2;
  }
  return 1;
}

void CoverSearch::Record(const std::vector<std::pair<int, int>>& rest) {
  if (found_ > 0) return;
  first_ = path_;
  first_.insert(first_.end(), rest.begin(), rest.end());
}

}  // namespace board
