// Every cell of the field in grid order, enumerated from the cell rule alone, for the tests' exhaustive searches.
#pragma once

#include <vector>

#include "board/Hex.h"

namespace boardtest {

inline std::vector<board::GridPos> AllCells() {
  std::vector<board::GridPos> cells;
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y)
      if (board::IsCell(x, y)) cells.push_back({x, y});
  return cells;
}

}  // namespace boardtest
