// What hints rest on: the player's seeds kept before earlier marks, and the order marks and take-backs come in.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/Color.h"
#include "board/HintOrder.h"
#include "board/Solver.h"

namespace {

using board::FieldData;
using board::PlacedSeed;
using Seeds = std::vector<PlacedSeed>;

// Two stages as they were drawn before their re-curving, each with many placements that reach 100 %.
const Seeds kHeart = {{2, 2, COL::RED}, {2, 4, COL::RED}, {3, 7, COL::RED}, {3, 9, COL::RED}, {4, 5, COL::RED},
                      {5, 2, COL::RED}, {5, 5, COL::BLUE}, {5, 7, COL::RED}, {6, 5, COL::RED}, {7, 4, COL::RED}};
const Seeds kRabbit = {{1, 1, COL::RED}, {2, 3, COL::RED}, {2, 6, COL::RED}, {3, 7, COL::RED},
                       {4, 5, COL::RED}, {4, 7, COL::BLUE}, {5, 1, COL::RED}, {5, 7, COL::RED},
                       {6, 3, COL::RED}, {6, 5, COL::RED}, {7, 6, COL::RED}};

std::array<int, 3> StockOf(const Seeds& design) {
  std::array<int, 3> stock{};
  for (const PlacedSeed& s : design) ++stock[s.color - COL::RED];
  return stock;
}

bool Holds(const Seeds& seeds, const PlacedSeed& s) { return std::find(seeds.begin(), seeds.end(), s) != seeds.end(); }

// After k marks of the solver's first placement the player lays a seed that a 100 % placement holds, but none
// that holds those k marks too. Kept in one list with the marks, it lost to them.
TEST(SolveKeeping, ThePlayersSeedOutweighsEveryEarlierMark) {
  const struct {
    const char* stage;
    const Seeds* design;
    int marks;
    PlacedSeed laid;
  } cases[] = {
      {"Heart", &kHeart, 4, {0, 3, COL::RED}},    {"Heart", &kHeart, 5, {1, 8, COL::RED}},
      {"Rabbit", &kRabbit, 3, {0, 0, COL::RED}},  {"Rabbit", &kRabbit, 4, {0, 1, COL::RED}},
      {"Rabbit", &kRabbit, 5, {0, 2, COL::RED}},
  };
  for (const auto& c : cases) {
    const FieldData goal = board::Launch(*c.design);
    const auto stock = StockOf(*c.design);
    const Seeds first = board::Solve(goal, stock).solution.seeds;
    const Seeds marks(first.begin(), first.begin() + c.marks);
    const Seeds laid = {c.laid};
    ASSERT_TRUE(Holds(board::SolveKeeping(goal, stock, laid).solution.seeds, c.laid)) << c.stage << " " << c.marks;
    Seeds together = laid;
    together.insert(together.end(), marks.begin(), marks.end());
    ASSERT_FALSE(Holds(board::SolveKeeping(goal, stock, together).solution.seeds, c.laid))
        << c.stage << " " << c.marks << ": the seed fits the marks";

    const board::SolveResult hinted = board::SolveKeeping(goal, stock, laid, marks);
    ASSERT_EQ(hinted.status, board::SolveStatus::Solved);
    EXPECT_TRUE(Holds(hinted.solution.seeds, c.laid)) << c.stage << " " << c.marks;
    EXPECT_EQ(hinted.solution.quality.matched, hinted.solution.quality.total) << c.stage << " " << c.marks;
    // Of the marks, as many stay as fit beside the seed: at least one, never all.
    const auto keptMarks = std::count_if(marks.begin(), marks.end(), [&](const auto& m) {
      return Holds(hinted.solution.seeds, m);
    });
    EXPECT_GT(keptMarks, 0) << c.stage << " " << c.marks;
    EXPECT_LT(keptMarks, c.marks) << c.stage << " " << c.marks;
  }
}

TEST(SolveKeeping, MarksAreKeptWhereThePlayersSeedsLeaveRoom) {
  const FieldData goal = board::Launch(kHeart);
  const auto stock = StockOf(kHeart);
  // Marks of a placement other than the solver's first: kept, since nothing laid stands against them.
  const Seeds marks = {{0, 3, COL::RED}, {5, 5, COL::BLUE}};
  const board::SolveResult result = board::SolveKeeping(goal, stock, {}, marks);
  for (const PlacedSeed& m : marks) EXPECT_TRUE(Holds(result.solution.seeds, m)) << m.x << " " << m.y;
  EXPECT_EQ(result.solution.quality.matched, result.solution.quality.total);
}

// Each mark is the seed that puts the most goal cells right on top of those before it.
TEST(OrderHints, MarksComeMostUsefulFirst) {
  const Seeds placement = {{0, 5, COL::RED}, {3, 3, COL::GREEN}, {4, 3, COL::RED}, {7, 7, COL::BLUE}};
  const FieldData goal = board::Launch(placement);
  const board::HintOrder order = board::OrderHints(goal, placement, {});
  // Blue lights its seven cells; the rim seed four; green and red next to each other make four cells yellow
  // together, so green alone puts three right (red would too: grid order breaks the tie) and red then seven.
  EXPECT_EQ(order.marks,
            (Seeds{{7, 7, COL::BLUE}, {0, 5, COL::RED}, {3, 3, COL::GREEN}, {4, 3, COL::RED}}));
  EXPECT_TRUE(order.takeBack.empty());
}

TEST(OrderHints, LaidSeedsOutsideThePlacementAreTakenBackTheMostHarmfulFirst) {
  const Seeds placement = {{2, 2, COL::RED}, {5, 5, COL::GREEN}, {8, 5, COL::BLUE}};
  const FieldData goal = board::Launch(placement);
  // Right, wrong on the rim (spoils little), wrong in the middle of the green ring (spoils much).
  const Seeds laid = {{2, 2, COL::RED}, {0, 10, COL::BLUE}, {5, 5, COL::RED}};
  const board::HintOrder order = board::OrderHints(goal, placement, laid);
  EXPECT_EQ(order.takeBack, (Seeds{{5, 5, COL::RED}, {0, 10, COL::BLUE}}));
  // The laid right seed is not marked again; the rest of the placement is.
  EXPECT_EQ(order.marks.size(), 2u);
  EXPECT_FALSE(Holds(order.marks, {2, 2, COL::RED}));
}

}  // namespace
