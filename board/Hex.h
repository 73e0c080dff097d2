// Which grid positions are cells, where they stand, what they are called and how to step to a neighbour.
#pragma once

#include <string>
#include <string_view>

namespace board {

inline constexpr float DIST_X = 0.515f;
inline constexpr float DIST_Y = 0.42f;
inline constexpr int CELL_COUNT = 91;
inline constexpr int ANGLE_COUNT = 6;

struct GridPos {
  int x = 0, y = 0;
  friend bool operator==(GridPos, GridPos) = default;
};

struct CellPoint {
  float x = 0, y = 0;
};

// Rows are left-aligned in the grid: row y holds x = 0 .. 10 - |y - 5|. False outside 0..10.
constexpr bool IsCell(int x, int y) {
  if (x < 0 || y < 0 || x > 10 || y > 10) return false;
  const int off = y < 5 ? 5 - y : y - 5;
  return x < 11 - off;
}

// Local position of cell (x, y) under the field's parent, in scene units.
CellPoint CellPosition(int x, int y);

// `layer` + "_x_y": the name of a layer's object at cell (x, y).
std::string CellName(std::string_view layer, int x, int y);
// "Panel_x_y": the play cell, which automation taps by this name.
std::string PanelName(int x, int y);

// The neighbour of `from` in direction `angle` (0 up-right, then clockwise). An angle outside 0..5 leaves the
// position unchanged. The result may lie off the grid or off the board.
GridPos Neighbour(GridPos from, int angle);

}  // namespace board
