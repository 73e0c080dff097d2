#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <vector>

#include "board/Color.h"
#include "board/Hex.h"
#include "board/Quality.h"
#include "board/Seeds.h"
#include "board/Solver.h"

namespace {

using board::FieldData;
using board::PlacedSeed;

std::vector<board::GridPos> AllCells() {
  std::vector<board::GridPos> cells;
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y)
      if (board::IsCell(x, y)) cells.push_back({x, y});
  return cells;
}

// The most goal cells any placement of up to two seeds can hit, by trying them all.
int BruteBest(const FieldData& goal, std::array<int, 3> stock) {
  std::vector<int> colors;
  for (int c = 0; c < 3; ++c) colors.insert(colors.end(), stock[c], COL::RED + c);
  const auto cells = AllCells();
  int best = 0;
  auto score = [&](const std::vector<PlacedSeed>& seeds) {
    best = std::max(best, board::CompareWithGoal(board::Launch(seeds), goal).matched);
  };
  if (colors.empty()) {
    score({});
  } else if (colors.size() == 1) {
    for (auto p : cells) score({{p.x, p.y, colors[0]}});
  } else {
    for (auto p : cells)
      for (auto q : cells)
        if (!(p == q)) score({{p.x, p.y, colors[0]}, {q.x, q.y, colors[1]}});
  }
  return best;
}

void ExpectExactStock(const std::vector<PlacedSeed>& seeds, std::array<int, 3> stock) {
  std::array<int, 3> used{};
  std::set<std::pair<int, int>> cells;
  for (const auto& s : seeds) {
    ASSERT_TRUE(board::IsPrimary(s.color));
    ASSERT_TRUE(board::IsCell(s.x, s.y));
    ++used[s.color - COL::RED];
    EXPECT_TRUE(cells.insert({s.x, s.y}).second) << "two seeds on " << s.x << "," << s.y;
  }
  EXPECT_EQ(used, stock);
}

FieldData RandomGoal(std::mt19937& rng, int coloured, int maxColor) {
  FieldData goal = board::EmptyField();
  auto cells = AllCells();
  std::shuffle(cells.begin(), cells.end(), rng);
  std::uniform_int_distribution<int> color(1, maxColor);
  for (int i = 0; i < coloured; ++i) goal(cells[i].x, cells[i].y) = color(rng);
  return goal;
}

TEST(Solve, MatchesExhaustiveSearchOnSmallStocks) {
  std::mt19937 rng(20240801);
  const std::array<std::array<int, 3>, 6> stocks = {{{1, 0, 0}, {0, 0, 1}, {2, 0, 0}, {1, 1, 0}, {0, 1, 1}, {0, 0, 0}}};
  for (int round = 0; round < 8; ++round)
    for (const auto& stock : stocks) {
      // Scattered colours including unreachable ones, so most goals cannot be met in full.
      const FieldData goal = RandomGoal(rng, 4 + round, round % 2 ? 7 : 10);
      const auto result = board::Solve(goal, stock);
      ASSERT_EQ(result.status, board::SolveStatus::Solved);
      const board::Solution* solution = &result.solution;
      ExpectExactStock(solution->seeds, stock);
      EXPECT_EQ(solution->quality.matched, BruteBest(goal, stock)) << "round " << round;
    }
}

TEST(Solve, ReachesEveryLaunchedPlacement) {
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    auto cells = AllCells();
    std::shuffle(cells.begin(), cells.end(), rng);
    const int count = 4 + round % 12;
    std::vector<PlacedSeed> seeds;
    std::array<int, 3> stock{};
    for (int i = 0; i < count; ++i) {
      const int c = static_cast<int>(rng() % 3);
      seeds.push_back({cells[i].x, cells[i].y, COL::RED + c});
      ++stock[c];
    }
    const FieldData goal = board::Launch(seeds);
    const auto result = board::Solve(goal, stock);
    ASSERT_EQ(result.status, board::SolveStatus::Solved);
    const board::Solution* solution = &result.solution;
    ExpectExactStock(solution->seeds, stock);
    EXPECT_EQ(solution->quality.matched, solution->quality.total) << "round " << round;
  }
}

TEST(Solve, SpareSeedsGoWhereTheySpoilNothing) {
  // One red cell wanted, three red seeds given: two must land away from every other coloured goal cell.
  FieldData goal = board::EmptyField();
  goal(5, 5) = COL::RED;
  goal(2, 2) = COL::BLUE;
  goal(8, 3) = COL::GREEN;
  const auto result = board::Solve(goal, {3, 1, 1});
  ASSERT_EQ(result.status, board::SolveStatus::Solved);
  const board::Solution* solution = &result.solution;
  ExpectExactStock(solution->seeds, {3, 1, 1});
  EXPECT_EQ(solution->quality.matched, 3);
}

TEST(Solve, UnreachableColoursLowerTheBest) {
  FieldData goal = board::EmptyField();
  goal(5, 5) = COL::RED;
  goal(0, 0) = COL::BLACK;
  const auto result = board::Solve(goal, {1, 0, 0});
  ASSERT_EQ(result.status, board::SolveStatus::Solved);
  const board::Solution* solution = &result.solution;
  EXPECT_EQ(solution->quality.matched, 1);
  EXPECT_FLOAT_EQ(solution->quality.ten, 50.0f);
}

TEST(Solve, RefusesStocksThatCannotBeLaid) {
  EXPECT_EQ(board::Solve(board::EmptyField(), {-1, 0, 0}).status, board::SolveStatus::Unlayable);
  EXPECT_EQ(board::Solve(board::EmptyField(), {40, 40, 12}).status, board::SolveStatus::Unlayable);
  EXPECT_EQ(board::Solve(board::EmptyField(), {40, 40, 11}).status, board::SolveStatus::Solved);
}

}  // namespace
