#include "board/Difficulty.h"

#include <bit>

#include "board/Color.h"
#include "board/Hex.h"

namespace board {

namespace {

// Lowest score of grades 2 .. 5.
constexpr int kGradeFloor[] = {48, 66, 86, 108};

}  // namespace

Difficulty MeasureDifficulty(const FieldData& goal, std::array<int, 3> stock, std::int64_t branching) {
  Difficulty d;
  d.seeds = stock[0] + stock[1] + stock[2];
  d.branching = branching;
  for (int x = 0; x < MAX_WIDTH; ++x)
    for (int y = 0; y < MAX_HEIGHT; ++y)
      if (IsCell(x, y) && std::popcount(ChannelsOf(goal(x, y))) >= 2) ++d.mixed;
  // Each doubling of the search counts as much as two seeds.
  d.score = 3 * d.seeds + d.mixed + 6 * std::bit_width(static_cast<std::uint64_t>(branching));
  for (int floor : kGradeFloor)
    if (d.score >= floor) ++d.grade;
  return d;
}

}  // namespace board
