// The launch: every cell mixes its own colour with its six neighbours', all cells at once.
#pragma once

#include <cstdint>

#include "board/FieldData.h"

namespace board {

// Colour of cell (x, y), or NONE when (x, y) is off the grid or not a cell.
std::int32_t PickColor(const FieldData& field, int x, int y);

// The colour cell (x, y) takes: its own colour with the neighbours folded in, angle 0 first.
std::int32_t CompareColor(const FieldData& field, int x, int y);

// The field after one expansion. Every cell's colour comes from the field as it was before; positions that
// are not cells keep their value.
FieldData ExpandColor(const FieldData& field);

}  // namespace board
