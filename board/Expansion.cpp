/*
 * Runs the launch as a fold of colour mixes per cell, written to a copy so updated cells never
 * feed their neighbours.
 */
#include "board/Expansion.h"

#include "board/Color.h"
#include "board/Hex.h"

namespace board {

std::int32_t PickColor(const FieldData& field, int x, int y) { return IsCell(x, y) ? field(x, y) : COL::NONE; }

std::int32_t CompareColor(const FieldData& field, int x, int y) {
  std::int32_t c = field(x, y);
  for (int angle = 0; angle < ANGLE_COUNT; ++angle) {
    const GridPos n = Neighbour({x, y}, angle);
    // Order matters: an empty cell meeting red then cyan turns white, cyan then red only red.
    c = ColorDefines::GetMixedColor(c, PickColor(field, n.x, n.y));
  }
  return c;
}

FieldData ExpandColor(const FieldData& field) {
  FieldData next = field;
  for (int x = 0; x < MAX_WIDTH; ++x)
    for (int y = 0; y < MAX_HEIGHT; ++y)
      if (IsCell(x, y)) next(x, y) = CompareColor(field, x, y);
  return next;
}

}  // namespace board
