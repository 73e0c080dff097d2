// How well a launched field hits a goal pattern.
#pragma once

#include "board/FieldData.h"

namespace board {

inline constexpr double CLEAR_RATIO = 0.8;

struct Quality {
  int matched = 0;  // coloured goal cells hit exactly
  int total = 0;    // coloured goal cells
  float ten = 0;    // matched / total in percent; 0 for a goal without colour
  bool cleared = false;
};

// Compares the cells of `field` with `goal`. Cells whose goal is NONE and positions off the board are ignored.
Quality CompareWithGoal(const FieldData& field, const FieldData& goal);

}  // namespace board
