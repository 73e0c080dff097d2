/*
 * Scores a launched field by counting the coloured goal cells whose colour it matches exactly; a
 * cell with one channel too few or too many counts as a miss.
 */
#include "board/Quality.h"

#include "board/Color.h"
#include "board/Hex.h"

namespace board {

Quality CompareWithGoal(const FieldData& field, const FieldData& goal) {
  Quality q;
  for (int x = 0; x < MAX_WIDTH; ++x)
    for (int y = 0; y < MAX_HEIGHT; ++y) {
      if (!IsCell(x, y) || goal(x, y) == COL::NONE) continue;
      ++q.total;
      if (field(x, y) == goal(x, y)) ++q.matched;
    }
  const double ratio = q.total == 0 ? 0.0 : static_cast<double>(q.matched) / static_cast<double>(q.total);
  q.ten = static_cast<float>(ratio * 100.0);
  // In whole numbers, so no float rounding can lift 79.99 to 80.
  q.percent = q.total == 0 ? 0 : q.matched * 100 / q.total;
  // 4 of 5 cells gives 400 / 5 = 80, which just clears.
  q.cleared = q.percent >= CLEAR_PERCENT;
  return q;
}

}  // namespace board
