// How well a launched field hits a goal pattern.
#pragma once

#include "board/FieldData.h"

namespace board {

// A launch clears its goal from this whole percent on.
inline constexpr int CLEAR_PERCENT = 80;

struct Quality {
  int matched = 0;  // coloured goal cells hit exactly
  int total = 0;    // coloured goal cells
  float ten = 0;    // matched / total in percent; 0 for a goal without colour
  int percent = 0;  // the whole percent with its fraction cut off (39 of 49 is 79): what decides and what is shown
  bool cleared = false;
};

// Compares the cells of `field` with `goal`. Cells whose goal is NONE and positions off the board are ignored.
Quality CompareWithGoal(const FieldData& field, const FieldData& goal);

}  // namespace board
