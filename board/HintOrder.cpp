/*
 * Turns a known placement and the seeds already laid into two ranked lists of hints. Seeds match
 * on cell and colour together, so a red seed where the placement has green yields both a take-back
 * and a mark. Take-backs are ranked by the goal cells they spoil, marks by simulated launches.
 */
#include "board/HintOrder.h"

#include <algorithm>

#include "board/Color.h"
#include "board/Hex.h"
#include "board/Quality.h"

namespace board {

namespace {

bool Holds(std::span<const PlacedSeed> seeds, const PlacedSeed& s) {
  return std::find(seeds.begin(), seeds.end(), s) != seeds.end();
}

int Matched(const FieldData& goal, const std::vector<PlacedSeed>& seeds) {
  return CompareWithGoal(Launch(seeds), goal).matched;
}

// Coloured goal cells round the seed that must stay without its colour.
int Spoilt(const FieldData& goal, const PlacedSeed& seed) {
  int spoilt = 0;
  // Angle -1 stands for the seed's own cell, so up to seven cells are checked.
  for (int angle = -1; angle < ANGLE_COUNT; ++angle) {
    const GridPos at = angle < 0 ? GridPos{seed.x, seed.y} : Neighbour({seed.x, seed.y}, angle);
    const std::int32_t want = IsCell(at.x, at.y) ? goal(at.x, at.y) : COL::NONE;
    if (want >= COL::RED && want <= COL::WHITE && !(ChannelsOf(want) >> (seed.color - COL::RED) & 1u)) ++spoilt;
  }
  return spoilt;
}

}  // namespace

HintOrder OrderHints(const FieldData& goal, std::span<const PlacedSeed> placement, std::span<const PlacedSeed> laid) {
  HintOrder order;
  std::vector<PlacedSeed> right;
  for (const PlacedSeed& s : laid) (Holds(placement, s) ? right : order.takeBack).push_back(s);

  std::vector<std::pair<int, PlacedSeed>> harm;
  for (const PlacedSeed& wrong : order.takeBack) harm.emplace_back(Spoilt(goal, wrong), wrong);
  std::stable_sort(harm.begin(), harm.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < harm.size(); ++i) order.takeBack[i] = harm[i].second;

  std::vector<PlacedSeed> rest;
  for (const PlacedSeed& s : placement)
    if (!Holds(right, s)) rest.push_back(s);
  // Wrong seeds are left out, so gains are measured as if they had already been taken back.
  std::vector<PlacedSeed> lying = right;
  while (!rest.empty()) {
    const int before = Matched(goal, lying);
    auto best = rest.begin();
    int bestGain = 0;
    for (auto it = rest.begin(); it != rest.end(); ++it) {
      lying.push_back(*it);
      const int gain = Matched(goal, lying) - before;
      lying.pop_back();
      // The first candidate is taken whatever its gain, because every gain may be zero or
      // negative: gains of -2, -1, -1 pick the second.
      if (it == rest.begin() || gain > bestGain) {
        best = it;
        bestGain = gain;
      }
    }
    lying.push_back(*best);
    order.marks.push_back(*best);
    rest.erase(best);
  }
  return order;
}

}  // namespace board
