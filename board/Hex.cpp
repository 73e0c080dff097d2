/*
 * Turns grid columns and rows into scene positions, object names and neighbours, allowing for rows
 * that shorten towards top and bottom.
 */
#include "board/Hex.h"

#include <cstdlib>

namespace board {

CellPoint CellPosition(int x, int y) {
  // Each row away from the middle starts half a cell further right, so row 0 shifts by 2.5 cells.
  const float shift = static_cast<float>(std::abs(y - 5));
  return {-2.5749998f + DIST_X * static_cast<float>(x) + DIST_X * 0.5f * shift, 2.1f - DIST_Y * static_cast<float>(y)};
}

std::string CellName(std::string_view layer, int x, int y) {
  return std::string(layer) + "_" + std::to_string(x) + "_" + std::to_string(y);
}

std::string PanelName(int x, int y) { return CellName("Panel", x, y); }

GridPos Neighbour(GridPos from, int angle) {
  struct Step {
    int dx, dy;
  };
  // Column change per angle for rows above, on and below the middle row.
  static constexpr Step kAbove[ANGLE_COUNT] = {{0, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 0}, {-1, -1}};
  // Both adjacent rows are shorter here: down-right of (5, 5) is (5, 6), while down-right of (5,
  // 4) is (6, 5).
  static constexpr Step kMiddle[ANGLE_COUNT] = {{0, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  static constexpr Step kBelow[ANGLE_COUNT] = {{1, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}};
  if (angle < 0 || angle >= ANGLE_COUNT) return from;
  const Step* table = from.y < 5 ? kAbove : from.y == 5 ? kMiddle : kBelow;
  return {from.x + table[angle].dx, from.y + table[angle].dy};
}

}  // namespace board
