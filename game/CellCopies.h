// What every view laid over the field does with its copies of the cell template: visit the 91 cells in grid
// order, make a copy placed like the play cell and named after its layer, and switch off the play behaviour of
// a copy.
#pragma once

#include <string_view>

#include "board/FieldData.h"
#include "board/Hex.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace game {

// Calls fn(x, y) for every cell, x outer and y inner.
template <class Fn>
void ForEachCell(Fn&& fn) {
  for (int x = 0; x < board::MAX_WIDTH; ++x)
    for (int y = 0; y < board::MAX_HEIGHT; ++y)
      if (board::IsCell(x, y)) fn(x, y);
}

// A copy of the template under `parent`, named `layer` + "_x_y" (never "Panel", the play cell's name) and placed
// at the cell's position at depth `z`.
engine::Object& CopyCell(const engine::Template& cellTemplate, engine::Object& parent, std::string_view layer, int x,
                         int y, float z);

// The copy shows only: its play cell behaviour does no work and its touch area takes no touches.
void SwitchOffPlay(engine::Object& copy);

}  // namespace game
