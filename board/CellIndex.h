// The 91 cells numbered in grid order, with the cells each one reaches in a launch.
#pragma once

#include <array>

#include "board/CellMask.h"
#include "board/Hex.h"

namespace board {

struct CellIndex {
  std::array<GridPos, CELL_COUNT> pos{};
  std::array<std::array<int, 11>, 11> index{};  // -1 where there is no cell
  // The cell itself and its neighbours: where a seed on it spreads.
  std::array<CellMask, CELL_COUNT> closed{};
  // Cells at most two steps away: those that share a seed position with it.
  std::array<CellMask, CELL_COUNT> within2{};

  static const CellIndex& Get();
};

}  // namespace board
