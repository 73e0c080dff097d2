/*
 * Checks how a launched field is scored against a goal. The score is the share of coloured goal
 * cells that the field matches exactly, and a stage counts as cleared from 80 %. Colour where the
 * goal is empty costs nothing, and grid positions that are not cells don't count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/Color.h"
#include "board/Hex.h"
#include "board/Quality.h"

namespace {

using board::FieldData;

// A case needs hit <= goalCells, and goalCells + extra must not exceed the number of cells.
struct Case {
  const char* name;
  int goalCells;  // coloured goal cells
  int hit;        // of them matched
  int extra;      // coloured field cells whose goal is NONE
  // Runs from 0 to 100 and keeps its fraction, while percent is rounded down: 71 of 89 is about
  // 79.78 here and 79 there.
  float ten;
  int percent;
  bool cleared;
};

// Colours the first `goalCells` cells of the goal red, matches `hit` of them, and sprinkles `extra` blue
// cells where the goal is empty.
TEST(CompareWithGoal, Ratios) {
  const Case cases[] = {
      {"empty goal", 0, 0, 5, 0.0f, 0, false},
      {"four of five", 5, 4, 0, 80.0f, 80, true},
      {"three of five", 5, 3, 0, 60.0f, 60, false},
      {"all", 7, 7, 0, 100.0f, 100, true},
      {"extra colour is free", 5, 5, 20, 100.0f, 100, true},
      {"exactly 80 % of 90", 90, 72, 0, 80.0f, 80, true},
      {"just under 80 %", 89, 71, 0, 7100.0f / 89.0f, 79, false},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < 11; ++x)
      for (int y = 0; y < 11; ++y)
        if (board::IsCell(x, y)) cells.emplace_back(x, y);
    FieldData goal = board::EmptyField();
    FieldData field = board::EmptyField();
    for (int i = 0; i < c.goalCells; ++i) goal(cells[i].first, cells[i].second) = COL::RED;
    for (int i = 0; i < c.hit; ++i) field(cells[i].first, cells[i].second) = COL::RED;
    // Starting after the goal cells puts the extras where the goal is NONE, so they never
    // overwrite a hit.
    for (int i = 0; i < c.extra; ++i) field(cells[c.goalCells + i].first, cells[c.goalCells + i].second) = COL::BLUE;
    const board::Quality q = board::CompareWithGoal(field, goal);
    EXPECT_EQ(q.total, c.goalCells) << c.name;
    EXPECT_EQ(q.matched, c.hit) << c.name;
    EXPECT_FLOAT_EQ(q.ten, c.ten) << c.name;
    EXPECT_EQ(q.percent, c.percent) << c.name;
    EXPECT_EQ(q.cleared, c.cleared) << c.name;
  }
}

TEST(CompareWithGoal, WrongColourIsAMiss) {
  FieldData goal = board::EmptyField();
  FieldData field = board::EmptyField();
  goal(5, 5) = COL::YELLOW;
  field(5, 5) = COL::WHITE;
  const board::Quality q = board::CompareWithGoal(field, goal);
  EXPECT_EQ(q.matched, 0);
  EXPECT_EQ(q.total, 1);
}

TEST(CompareWithGoal, PositionsOffTheBoardAreIgnored) {
  FieldData goal = board::EmptyField();
  FieldData field = board::EmptyField();
  // Were this position counted, total would be 2 and the score 50.
  goal(6, 0) = COL::RED;  // not a cell
  goal(0, 0) = COL::GREEN;
  field(0, 0) = COL::GREEN;
  const board::Quality q = board::CompareWithGoal(field, goal);
  EXPECT_EQ(q.total, 1);
  EXPECT_FLOAT_EQ(q.ten, 100.0f);
}

}  // namespace
