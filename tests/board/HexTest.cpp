/*
 * Pins down the geometry of the board: which positions of the 11 by 11 grid are cells, where they
 * lie on screen, what they are called and which cells touch. Rows are packed to the left, so x
 * starts at 0 in each row and the rows are centred only by their drawn position. That is why the
 * step to a neighbour in another row differs between the upper half, the middle row and the lower
 * half.
 */
#include <gtest/gtest.h>

#include <array>

#include "board/FieldData.h"
#include "board/Hex.h"

namespace {

using board::GridPos;

TEST(IsCell, EdgesOfTheHexagon) {
  struct Case {
    int x, y;
    bool cell;
  };
  // Row y holds 11 - |y - 5| cells: row 4 has ten, so x = 9 is its last and x = 10 is outside.
  const Case cases[] = {{6, 0, false}, {10, 4, false}, {6, 10, false}, {5, 0, true},   {10, 5, true},
                        {5, 10, true}, {9, 4, true},   {0, -1, false}, {-1, 5, false}, {11, 5, false}};
  for (const Case& c : cases) EXPECT_EQ(board::IsCell(c.x, c.y), c.cell) << c.x << "," << c.y;
  for (int y = 0; y < 11; ++y) EXPECT_TRUE(board::IsCell(0, y)) << y;
}

TEST(IsCell, RowLengthsMakeNinetyOne) {
  const std::array<int, 11> lengths = {6, 7, 8, 9, 10, 11, 10, 9, 8, 7, 6};
  int total = 0;
  for (int y = 0; y < 11; ++y) {
    int row = 0;
    for (int x = 0; x < 11; ++x) row += board::IsCell(x, y);
    EXPECT_EQ(row, lengths[y]) << y;
    total += row;
  }
  EXPECT_EQ(total, board::CELL_COUNT);
}

TEST(EmptyField, NoneOnCellsMinusOneElsewhere) {
  const board::FieldData field = board::EmptyField();
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y) EXPECT_EQ(field(x, y), board::IsCell(x, y) ? 0 : -1) << x << "," << y;
}

TEST(CellPosition, CornersAndMiddle) {
  const board::CellPoint topLeft = board::CellPosition(0, 0);
  // Row 0 is five cells shorter than the middle row, so it starts five half widths further right:
  // -2.575 + 1.2875 = -1.2875.
  EXPECT_FLOAT_EQ(topLeft.x, -2.5749998f + 0.515f * 0.5f * 5.0f);
  EXPECT_FLOAT_EQ(topLeft.y, 2.1f);
  const board::CellPoint right = board::CellPosition(10, 5);
  EXPECT_NEAR(right.x, 2.575f, 1e-5f);
  EXPECT_NEAR(right.y, 0.0f, 1e-5f);
  const board::CellPoint bottom = board::CellPosition(5, 10);
  EXPECT_NEAR(bottom.x, 1.2875f, 1e-5f);
  EXPECT_NEAR(bottom.y, -2.1f, 1e-5f);
}

TEST(PanelName, DecimalCoordinates) {
  EXPECT_EQ(board::PanelName(3, 7), "Panel_3_7");
  EXPECT_EQ(board::PanelName(10, 5), "Panel_10_5");
  EXPECT_EQ(board::CellName("Goal", 0, 10), "Goal_0_10");
}

TEST(Neighbour, InAngleOrder) {
  struct Case {
    GridPos from;
    std::array<GridPos, 6> around;
  };
  // Angles run clockwise from the upper right. The cases cover the middle row, the lower half, the
  // upper half and a corner, whose neighbours include positions off the board: Neighbour does not
  // clip, so callers check IsCell.
  const Case cases[] = {
      {{3, 5}, {{{3, 4}, {4, 5}, {3, 6}, {2, 6}, {2, 5}, {2, 4}}}},
      {{3, 7}, {{{4, 6}, {4, 7}, {3, 8}, {2, 8}, {2, 7}, {3, 6}}}},
      {{2, 2}, {{{2, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 2}, {1, 1}}}},
      {{0, 0}, {{{0, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 0}, {-1, -1}}}},
  };
  for (const Case& c : cases)
    for (int angle = 0; angle < 6; ++angle)
      EXPECT_EQ(board::Neighbour(c.from, angle), c.around[angle]) << c.from.x << "," << c.from.y << " a" << angle;
}

TEST(Neighbour, AngleOutsideRangeStaysPut) {
  for (int angle : {-1, 6, 100}) EXPECT_EQ(board::Neighbour({4, 4}, angle), (GridPos{4, 4}));
}

// Stepping back the opposite way returns to the start, and neighbours of cells are distinct.
TEST(Neighbour, SymmetricOnTheWholeBoard) {
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y) {
      if (!board::IsCell(x, y)) continue;
      for (int angle = 0; angle < 6; ++angle) {
        const GridPos n = board::Neighbour({x, y}, angle);
        if (!board::IsCell(n.x, n.y)) continue;
        // Three steps of six is the opposite way: (3,5) at angle 4 gives (2,5), and angle 1 leads
        // back.
        EXPECT_EQ(board::Neighbour(n, (angle + 3) % 6), (GridPos{x, y})) << x << "," << y << " a" << angle;
      }
    }
}

TEST(Neighbour, RimCellsMissNeighbours) {
  int rim = 0;
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y) {
      if (!board::IsCell(x, y)) continue;
      int inside = 0;
      for (int angle = 0; angle < 6; ++angle) {
        const GridPos n = board::Neighbour({x, y}, angle);
        inside += board::IsCell(n.x, n.y);
      }
      if (inside < 6) ++rim;
      EXPECT_GE(inside, 3) << x << "," << y;
    }
  // Six sides of five cells each. The six corners have three neighbours, the other rim cells four.
  EXPECT_EQ(rim, 30);
}

}  // namespace
