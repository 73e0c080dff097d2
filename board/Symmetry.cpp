// Cells in axial coordinates: r the row from the middle (-5 .. 5), q the column such that |q|, |r| and |q + r|
// are at most 5. A turn by a sixth maps (q, r) to (-r, q + r), the mirror maps (q, r) to (-q - r, r).
#include "board/Symmetry.h"

#include <algorithm>

#include "board/CellIndex.h"

namespace board {

namespace {

struct Axial {
  int q, r;
};

Axial ToAxial(GridPos p) {
  const int r = p.y - 5;
  return {p.x + std::max(-5, -5 - r), r};
}

int CellOf(Axial a) {
  const int y = a.r + 5;
  const int x = a.q - std::max(-5, -5 - a.r);
  return IsCell(x, y) ? CellIndex::Get().index[x][y] : -1;
}

Axial Turn(Axial a, int sixths) {
  for (int i = 0; i < sixths; ++i) a = {-a.r, a.q + a.r};
  return a;
}

Axial Mirror(Axial a) { return {-a.q - a.r, a.r}; }

CellMap MapOf(int sixths, bool mirror) {
  const CellIndex& t = CellIndex::Get();
  CellMap map{};
  for (int i = 0; i < CELL_COUNT; ++i) {
    Axial a = ToAxial(t.pos[i]);
    if (mirror) a = Mirror(a);
    map[i] = CellOf(Turn(a, sixths));
  }
  return map;
}

}  // namespace

std::vector<CellMap> SymmetryMaps(Symmetry symmetry) {
  switch (symmetry) {
    case Symmetry::Mirror: return {MapOf(0, false), MapOf(0, true)};
    case Symmetry::HalfTurn: return {MapOf(0, false), MapOf(3, false)};
    case Symmetry::ThirdTurn: return {MapOf(0, false), MapOf(2, false), MapOf(4, false)};
    case Symmetry::SixthTurn: {
      std::vector<CellMap> maps;
      for (int k = 0; k < 6; ++k) maps.push_back(MapOf(k, false));
      return maps;
    }
    case Symmetry::ThirdTurnMirror: {
      std::vector<CellMap> maps;
      for (bool mirror : {false, true})
        for (int k : {0, 2, 4}) maps.push_back(MapOf(k, mirror));
      return maps;
    }
  }
  return {MapOf(0, false)};
}

}  // namespace board
