/*
 * Builds the blank board, telling empty cells apart from positions outside the hexagon.
 */
#include "board/FieldData.h"

#include "board/Hex.h"

namespace board {

FieldData EmptyField() {
  FieldData field;
  for (int x = 0; x < MAX_WIDTH; ++x)
    for (int y = 0; y < MAX_HEIGHT; ++y) field(x, y) = IsCell(x, y) ? 0 : -1;
  return field;
}

}  // namespace board
