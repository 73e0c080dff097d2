/*
 * Builds the table of cell numbers and reach sets once, on the first Get, and shares it read-only
 * from then on.
 */
#include "board/CellIndex.h"

namespace board {

namespace {

CellIndex Build() {
  CellIndex t;
  int n = 0;
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y) {
      t.index[x][y] = IsCell(x, y) ? n : -1;
      if (IsCell(x, y)) t.pos[n++] = {x, y};
    }
  for (int i = 0; i < CELL_COUNT; ++i) {
    t.closed[i].Set(i);
    for (int angle = 0; angle < ANGLE_COUNT; ++angle) {
      const GridPos p = Neighbour(t.pos[i], angle);
      if (IsCell(p.x, p.y)) t.closed[i].Set(t.index[p.x][p.y]);
    }
  }
  // Needs every closed set finished first: joining those of a cell and its neighbours gives all
  // cells within two steps.
  for (int i = 0; i < CELL_COUNT; ++i) t.closed[i].ForEach([&](int j) { t.within2[i] |= t.closed[j]; });
  return t;
}

}  // namespace

const CellIndex& CellIndex::Get() {
  static const CellIndex table = Build();
  return table;
}

}  // namespace board
