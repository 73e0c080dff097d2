// The search under the solver: is there a placement of exactly the stock that misses at most `misses` of the
// goal's reachable cells? Seeds of one colour light only that colour's channel, so each channel is a covering
// problem (light the cells that want it, keep off the cells that must stay without it), and the channels meet
// only in one seed per cell and in a cell counting as hit when all three are right.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "board/CellIndex.h"
#include "board/FieldData.h"
#include "board/SolveLimits.h"

namespace board {

class CoverSearch {
 public:
  enum class Outcome { Found, None, Stopped };

  // `stock` must be layable: no negative entry, at most one seed per cell.
  CoverSearch(const FieldData& goal, std::array<int, 3> stock, const SolveLimits& limits);

  // Drops the other channels and their seeds: what is left is a relaxation whose misses bound the whole's.
  void KeepOnly(int channel);

  // Lays `placement` ((cell, channel) pairs) for good: its cells are taken, and the cells it gets wrong in the
  // given channels (bit c for channel c) are misses from the start. Before KeepOnly.
  void Fix(const std::vector<std::pair<int, int>>& placement, unsigned channels);

  // Lays `placement` ((cell, channel) pairs) as seeds of the stock before the search: they light their cells,
  // take theirs, count what they spoil as misses and leave the stock the fewer. Its entries must fit the stock.
  void Keep(const std::vector<std::pair<int, int>>& placement);

  // Seeds to try first where they fit, as (cell, channel) pairs: a guess at the answer.
  void Hint(const std::vector<std::pair<int, int>>& placement);

  // Goal cells a launch can hit at all (colours RED .. WHITE).
  int Reachable() const { return target_.Count(); }
  // Misses that every placement has, by the bound the search prunes with.
  int FewestMisses() const;

  // Searches for placements missing at most `misses` reachable cells and stops after `cap` of them.
  Outcome Run(int misses, int cap);
  // Placements the last run counted, at most its cap.
  int Found() const { return found_; }
  // The first placement the last run found, as (cell, channel) pairs.
  const std::vector<std::pair<int, int>>& Placement() const { return first_; }
  // Search nodes visited since construction.
  std::int64_t Nodes() const { return nodes_; }

 private:
  struct Node {
    std::array<CellMask, 3> covered;   // cells lit in each channel
    std::array<CellMask, 3> excluded;  // seeds whose every placement an earlier branch has tried
    CellMask used;                     // cells holding a seed
    CellMask lost;                     // reachable cells given up or spoilt
    std::array<int, 3> left{};
    int misses = 0;
  };

  // What is still open in a node, and where seeds of each channel may go without spoiling more than `slack`.
  struct Reach {
    std::array<CellMask, 3> open;    // wanted cells neither lit nor lost
    std::array<CellMask, 3> usable;  // free cells a seed of the channel may take
  };

  Node Root() const;
  bool Search(Node& n);
  bool Leaf(Node& n, int slack);
  bool Place(Node& n, int channel, int cell);
  std::array<CellMask, 3> Open(const Node& n) const;
  int Spoilt(const Node& n, int channel, int cell) const;
  Reach ReachOf(const Node& n, int slack) const;
  int MissBound(const Node& n, const Reach& r) const;
  bool Stopped();
  // Lays the seeds left over without spoiling anything; the count of such layings, up to `cap`.
  int LayRest(const Node& n, int cap, std::vector<std::pair<int, int>>* laid) const;
  void Record(const std::vector<std::pair<int, int>>& rest);

  const CellIndex& t_;
  SolveLimits limits_;
  CellMask target_;
  std::array<CellMask, 3> want_, forbid_;  // reachable cells with and without each channel
  std::array<CellMask, 3> hint_;
  std::array<int, 3> stock_;
  Node start_;
  int budget_ = 0, cap_ = 1, found_ = 0;
  bool stopped_ = false;
  std::int64_t nodes_ = 0;
  std::vector<std::pair<int, int>> path_, first_;
};

}  // namespace board
