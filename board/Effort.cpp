// The search works on seed places (cell, channel) that light nothing a goal cell must lack. A node holds the
// places still open and those taken; deduction takes a place when it is some wanted cell's last way to be lit,
// or when a channel has exactly as many open places as seeds left, and drops the open places of a channel with
// no seed left and those of a taken cell. A guess takes the wanted cell with the fewest ways left and tries
// each way in turn, the earlier ways shut in the later branches, so no placement is reached twice.
#include "board/Effort.h"

#include <bit>

#include "board/CellIndex.h"
#include "board/Color.h"

namespace board {

namespace {

struct Node {
  std::array<CellMask, 3> open;   // places still possible
  std::array<CellMask, 3> taken;  // places with a seed
  std::array<CellMask, 3> lit;    // cells the taken seeds light
  std::array<int, 3> left{};      // seeds not yet placed
};

class EffortSearch {
 public:
  EffortSearch(const FieldData& goal, std::array<int, 3> stock, const SolveLimits& limits)
      : t_(CellIndex::Get()), limits_(limits) {
    std::array<CellMask, 3> forbid;
    for (int i = 0; i < CELL_COUNT; ++i) {
      const std::int32_t c = goal(t_.pos[i].x, t_.pos[i].y);
      // A dark cell lacks every channel; the display-only colours are never met and want none.
      const unsigned channels = c >= COL::RED && c <= COL::WHITE ? ChannelsOf(c) : 0u;
      for (int ch = 0; ch < 3; ++ch) (channels >> ch & 1u ? want_[ch] : forbid[ch]).Set(i);
      if (std::popcount(channels) >= 2) ++mixed_;
    }
    for (int ch = 0; ch < 3; ++ch) {
      root_.left[ch] = stock[ch];
      for (int i = 0; i < CELL_COUNT; ++i)
        if (!(t_.closed[i] & forbid[ch]).Any()) root_.open[ch].Set(i);
    }
  }

  Effort Run() {
    Effort e;
    e.mixed = mixed_;
    for (int ch = 0; ch < 3; ++ch) e.seeds += root_.left[ch];
    Node root = root_;
    if (Deduce(root)) {
      for (int ch = 0; ch < 3; ++ch) e.forced += root.taken[ch].Count();
      Search(root);
    }
    e.guesses = guesses_;
    e.solutions = solutions_;
    e.complete = !stopped_ && solutions_ < EFFORT_SOLUTION_CAP;
    return e;
  }

 private:
  void Take(Node& n, int ch, int cell) {
    n.taken[ch].Set(cell);
    n.lit[ch] |= t_.closed[cell];
    --n.left[ch];
    for (int c = 0; c < 3; ++c) n.open[c] = n.open[c].Without(Single(cell));
  }

  static CellMask Single(int cell) {
    CellMask m;
    m.Set(cell);
    return m;
  }

  // Deduces until nothing more follows; false when the node has no placement.
  bool Deduce(Node& n) {
    for (bool changed = true; changed;) {
      changed = false;
      for (int ch = 0; ch < 3; ++ch) {
        if (n.left[ch] < 0) return false;
        if (n.left[ch] == 0) n.open[ch] = {};
        const int places = n.open[ch].Count();
        if (places < n.left[ch]) return false;
        if (places > 0 && places == n.left[ch]) {
          n.open[ch].ForEach([&](int cell) { Take(n, ch, cell); });
          changed = true;
          continue;
        }
        bool dead = false;
        want_[ch].Without(n.lit[ch]).ForEach([&](int u) {
          if (dead || n.lit[ch].Test(u)) return;  // lit by a seed taken in this pass
          const CellMask ways = t_.closed[u] & n.open[ch];
          const int count = ways.Count();
          if (count == 0) dead = true;
          if (count == 1) {
            Take(n, ch, ways.First());
            changed = true;
          }
        });
        if (dead) return false;
      }
    }
    return true;
  }

  bool Stop() {
    if (stopped_) return true;
    if (++nodes_ > limits_.maxNodes || solutions_ >= EFFORT_SOLUTION_CAP) return stopped_ = true;
    if ((nodes_ & 255) == 0)
      stopped_ = limits_.stop.stop_requested() || std::chrono::steady_clock::now() >= limits_.deadline;
    return stopped_;
  }

  // `n` is deduced as far as it goes.
  void Search(const Node& n) {
    if (Stop()) return;
    int channel = -1, cell = -1, fewest = CELL_COUNT + 1;
    for (int ch = 0; ch < 3; ++ch)
      want_[ch].Without(n.lit[ch]).ForEach([&](int u) {
        const int ways = (t_.closed[u] & n.open[ch]).Count();
        if (ways < fewest) {
          fewest = ways;
          channel = ch;
          cell = u;
        }
      });
    CellMask ways;
    if (channel >= 0) {
      ways = t_.closed[cell] & n.open[channel];
    } else {
      // Every wanted cell is lit: what is left is where the spare seeds go.
      channel = 0;
      while (channel < 3 && n.left[channel] == 0) ++channel;
      if (channel == 3) {
        ++solutions_;
        return;
      }
      ways = n.open[channel];
    }
    ++guesses_;
    Node rest = n;
    ways.ForEach([&](int place) {
      if (stopped_ || !rest.open[channel].Test(place)) return;
      Node child = rest;
      Take(child, channel, place);
      if (Deduce(child)) Search(child);
      rest.open[channel] = rest.open[channel].Without(Single(place));
    });
  }

  const CellIndex& t_;
  SolveLimits limits_;
  std::array<CellMask, 3> want_;
  Node root_;
  int mixed_ = 0;
  std::int64_t guesses_ = 0, nodes_ = 0;
  int solutions_ = 0;
  bool stopped_ = false;
};

}  // namespace

Effort MeasureEffort(const FieldData& goal, std::array<int, 3> stock, const SolveLimits& limits) {
  Effort e = EffortSearch(goal, stock, limits).Run();
  // A guess weighs as much as three deductions, and each doubling of the guessing as much again; a mixed cell
  // asks a little more reading than a plain one.
  const int unforced = e.seeds - e.forced;
  e.effort = e.forced + 3 * unforced + e.mixed / 4 + 3 * std::bit_width(static_cast<std::uint64_t>(e.guesses));
  return e;
}

}  // namespace board
