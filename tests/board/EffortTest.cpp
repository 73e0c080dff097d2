// The effort measure on hand-made goals, and its count of placements against every placement of two seeds.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "AllCells.h"
#include "board/Color.h"
#include "board/Effort.h"
#include "board/Hex.h"
#include "board/Seeds.h"

namespace {

using board::FieldData;
using board::PlacedSeed;
using Seeds = std::vector<PlacedSeed>;

std::array<int, 3> StockOf(const Seeds& design) {
  std::array<int, 3> stock{};
  for (const PlacedSeed& s : design) ++stock[s.color - COL::RED];
  return stock;
}

using boardtest::AllCells;

// The launch meets every coloured goal cell and leaves every dark one dark.
bool Exact(const FieldData& launched, const FieldData& goal) {
  for (const auto& p : AllCells())
    if (launched(p.x, p.y) != goal(p.x, p.y)) return false;
  return true;
}

TEST(MeasureEffort, HandMadeGoals) {
  const struct {
    const char* name;
    Seeds design;
    int forced, mixed, solutions;
    bool guessed;
  } cases[] = {
      {"one seed in the middle", {{5, 5, COL::RED}}, 1, 0, 1, false},
      {"one seed on the rim", {{0, 5, COL::BLUE}}, 1, 0, 1, false},
      // Side by side they make the two cells and the two neighbours they share yellow.
      {"two that mix", {{5, 5, COL::RED}, {6, 5, COL::GREEN}}, 2, 4, 1, false},
      {"three apart", {{1, 1, COL::RED}, {5, 5, COL::GREEN}, {7, 8, COL::BLUE}}, 3, 0, 1, false},
      // A row of three with a gap: the ends are forced, the middle seed may stand on either side of the gap.
      {"a row with a gap", {{3, 3, COL::RED}, {4, 3, COL::RED}, {6, 3, COL::RED}}, 2, 0, 2, true},
      // Three two steps apart: the ends are forced, and only a guess shows the middle one is the one way.
      {"a row two apart", {{3, 3, COL::RED}, {5, 3, COL::RED}, {7, 3, COL::RED}}, 2, 0, 1, true},
  };
  for (const auto& c : cases) {
    const FieldData goal = board::Launch(c.design);
    const board::Effort e = board::MeasureEffort(goal, StockOf(c.design));
    EXPECT_TRUE(e.complete) << c.name;
    EXPECT_EQ(e.seeds, static_cast<int>(c.design.size())) << c.name;
    EXPECT_EQ(e.forced, c.forced) << c.name;
    EXPECT_EQ(e.mixed, c.mixed) << c.name;
    EXPECT_EQ(e.solutions, c.solutions) << c.name;
    EXPECT_EQ(e.guesses > 0, c.guessed) << c.name;
  }
}

TEST(MeasureEffort, MixingAndGuessingWeighMoreThanDeducing) {
  const Seeds one = {{5, 5, COL::RED}};
  const Seeds mixing = {{5, 5, COL::RED}, {6, 5, COL::GREEN}};
  const Seeds patch = {{3, 3, COL::RED}, {5, 3, COL::RED}, {7, 3, COL::RED}};
  const int a = board::MeasureEffort(board::Launch(one), StockOf(one)).effort;
  const int b = board::MeasureEffort(board::Launch(mixing), StockOf(mixing)).effort;
  const int c = board::MeasureEffort(board::Launch(patch), StockOf(patch)).effort;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
}

// Goals of two random seeds, at times with a cell darkened: the count is every placement a search of all pairs
// finds, and a goal with one placement and no guess has both its seeds forced.
TEST(MeasureEffort, CountsWhatEveryPairOfSeedsGives) {
  std::mt19937 rng(27);
  const auto cells = AllCells();
  for (int round = 0; round < 12; ++round) {
    Seeds design;
    while (design.size() < 2) {
      const auto p = cells[rng() % cells.size()];
      if (design.empty() || design[0].x != p.x || design[0].y != p.y)
        design.push_back({p.x, p.y, COL::RED + static_cast<int>(rng() % (round % 2 == 0 ? 1 : 3))});
    }
    FieldData goal = board::Launch(design);
    if (round % 3 == 2) goal(design[0].x, design[0].y) = COL::NONE;
    const auto stock = StockOf(design);
    int brute = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
      for (std::size_t j = i + 1; j < cells.size(); ++j)
        for (int a = 0; a < 3; ++a)
          for (int b = 0; b < 3; ++b) {
            std::array<int, 3> used{};
            ++used[a];
            ++used[b];
            if (used != stock) continue;
            const Seeds seeds = {{cells[i].x, cells[i].y, COL::RED + a}, {cells[j].x, cells[j].y, COL::RED + b}};
            brute += Exact(board::Launch(seeds), goal);
          }
    const board::Effort e = board::MeasureEffort(goal, stock);
    ASSERT_TRUE(e.complete) << "round " << round;
    EXPECT_EQ(e.solutions, brute) << "round " << round;
    if (brute == 1 && e.guesses == 0) {
      EXPECT_EQ(e.forced, 2) << "round " << round;
    }
  }
}

TEST(MeasureEffort, TheNodeLimitCutsTheSearchShort) {
  // Every cell red and thirteen red seeds: many perfect covers, far more than a few nodes find.
  FieldData goal = board::EmptyField();
  for (const auto& p : AllCells()) goal(p.x, p.y) = COL::RED;
  board::SolveLimits limits;
  limits.maxNodes = 50;
  const board::Effort e = board::MeasureEffort(goal, {13, 0, 0}, limits);
  EXPECT_FALSE(e.complete);
}

}  // namespace
