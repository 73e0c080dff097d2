// The symmetries a firework's motif may have, as maps of the 91 cells onto themselves: a mirror about the
// vertical axis, turns about the middle cell, and three turns with the mirror.
#pragma once

#include <array>
#include <vector>

#include "board/Hex.h"

namespace board {

enum class Symmetry { Mirror, HalfTurn, ThirdTurn, SixthTurn, ThirdTurnMirror };
inline constexpr int SYMMETRY_COUNT = 5;

using CellMap = std::array<int, CELL_COUNT>;

// Every map of the symmetry's group, the identity first.
std::vector<CellMap> SymmetryMaps(Symmetry symmetry);

}  // namespace board
