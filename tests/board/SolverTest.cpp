#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "AllCells.h"
#include "board/Color.h"
#include "board/Hex.h"
#include "board/Quality.h"
#include "board/Seeds.h"
#include "board/Solver.h"
#include "board/SolverTask.h"

namespace {

using board::FieldData;
using board::PlacedSeed;
using board::SolveStatus;
using Stock = std::array<int, 3>;

using boardtest::AllCells;

struct Brute {
  int best = 0;  // most goal cells hit
  int full = 0;  // placements hitting every coloured goal cell
  int kept = 0;  // most of the `placed` seeds among the placements hitting `best`
};

int Kept(const std::vector<PlacedSeed>& seeds, const std::vector<PlacedSeed>& placed) {
  return static_cast<int>(std::count_if(placed.begin(), placed.end(), [&](const PlacedSeed& p) {
    return std::find(seeds.begin(), seeds.end(), p) != seeds.end();
  }));
}

// Every placement of up to two seeds, tried one by one.
Brute BruteForce(const FieldData& goal, Stock stock, const std::vector<PlacedSeed>& placed = {}) {
  std::vector<int> colors;
  for (int c = 0; c < 3; ++c) colors.insert(colors.end(), stock[c], COL::RED + c);
  const auto cells = AllCells();
  Brute b;
  auto score = [&](const std::vector<PlacedSeed>& seeds) {
    const board::Quality q = board::CompareWithGoal(board::Launch(seeds), goal);
    if (q.matched > b.best) b.kept = 0;
    if (q.matched >= b.best) b.kept = std::max(b.kept, Kept(seeds, placed));
    b.best = std::max(b.best, q.matched);
    if (q.matched == q.total) ++b.full;
  };
  if (colors.empty()) {
    score({});
  } else if (colors.size() == 1) {
    for (auto p : cells) score({{p.x, p.y, colors[0]}});
  } else {
    for (std::size_t i = 0; i < cells.size(); ++i)
      for (std::size_t j = 0; j < cells.size(); ++j)
        // Two seeds of one colour are one placement whichever lies first.
        if (i != j && (colors[0] != colors[1] || i < j))
          score({{cells[i].x, cells[i].y, colors[0]}, {cells[j].x, cells[j].y, colors[1]}});
  }
  return b;
}

// The placement lays exactly the stock, one seed per cell, and launching it scores what the solver says.
void ExpectHonest(const board::SolveResult& result, const FieldData& goal, Stock stock) {
  ASSERT_EQ(result.status, SolveStatus::Solved);
  Stock used{};
  std::set<std::pair<int, int>> cells;
  for (const auto& s : result.solution.seeds) {
    ASSERT_TRUE(board::IsPrimary(s.color));
    ASSERT_TRUE(board::IsCell(s.x, s.y));
    ++used[s.color - COL::RED];
    EXPECT_TRUE(cells.insert({s.x, s.y}).second) << "two seeds on " << s.x << "," << s.y;
  }
  EXPECT_EQ(used, stock);
  const board::Quality q = board::CompareWithGoal(board::Launch(result.solution.seeds), goal);
  EXPECT_EQ(result.solution.quality.matched, q.matched);
  EXPECT_EQ(result.solution.quality.total, q.total);
}

FieldData RandomGoal(std::mt19937& rng, int coloured, int maxColor) {
  FieldData goal = board::EmptyField();
  auto cells = AllCells();
  std::shuffle(cells.begin(), cells.end(), rng);
  for (int i = 0; i < coloured; ++i) goal(cells[i].x, cells[i].y) = 1 + static_cast<int>(rng() % maxColor);
  return goal;
}

struct Design {
  std::vector<PlacedSeed> seeds;
  Stock stock{};
};

Design RandomDesign(std::mt19937& rng, int count) {
  auto cells = AllCells();
  std::shuffle(cells.begin(), cells.end(), rng);
  Design d;
  for (int i = 0; i < count; ++i) {
    const int c = static_cast<int>(rng() % 3);
    d.seeds.push_back({cells[i].x, cells[i].y, COL::RED + c});
    ++d.stock[c];
  }
  return d;
}

// Every cell coloured, no design behind it: far too many placements to settle in a few hundred nodes.
FieldData NoiseGoal() {
  FieldData goal = board::EmptyField();
  for (auto p : AllCells()) goal(p.x, p.y) = 1 + (p.x * 5 + p.y * 3 + p.x * p.y) % 7;
  return goal;
}
constexpr Stock kNoiseStock = {7, 9, 10};

TEST(Solve, MatchesExhaustiveSearchOnSmallStocks) {
  std::mt19937 rng(20240801);
  const std::array<Stock, 6> stocks = {{{1, 0, 0}, {0, 0, 1}, {2, 0, 0}, {1, 1, 0}, {0, 1, 1}, {0, 0, 0}}};
  for (int round = 0; round < 8; ++round)
    for (const auto& stock : stocks) {
      // Scattered colours including unreachable ones, so most goals cannot be met in full.
      const FieldData goal = RandomGoal(rng, 4 + round, round % 2 ? 7 : 10);
      const auto result = board::Solve(goal, stock);
      ExpectHonest(result, goal, stock);
      EXPECT_EQ(result.solution.quality.matched, BruteForce(goal, stock).best) << "round " << round;
    }
}

// Designs of three seeds, laid with one seed fewer: the best is found and nothing better exists.
TEST(Solve, OneSeedShortMatchesExhaustiveSearch) {
  std::mt19937 rng(99);
  int below = 0;
  for (int round = 0; round < 12; ++round) {
    Design d = RandomDesign(rng, 3);
    const FieldData goal = board::Launch(d.seeds);
    --d.stock[d.seeds[round % 3].color - COL::RED];
    const auto result = board::Solve(goal, d.stock);
    ExpectHonest(result, goal, d.stock);
    EXPECT_EQ(result.solution.quality.matched, BruteForce(goal, d.stock).best) << "round " << round;
    below += result.solution.quality.matched < result.solution.quality.total;
  }
  EXPECT_GT(below, 6);
}

// Large designs one seed short: the answer is at least as good as the design without one of its seeds.
TEST(Solve, OneSeedShortOfLargeDesignsBeatsDroppingASeed) {
  std::mt19937 rng(31);
  for (int round = 0; round < 60; ++round) {
    Design d = RandomDesign(rng, 12 + round % 19);
    const FieldData goal = board::Launch(d.seeds);
    const std::int32_t color = d.seeds[round % d.seeds.size()].color;
    --d.stock[color - COL::RED];
    int dropped = 0;
    for (std::size_t k = 0; k < d.seeds.size(); ++k) {
      if (d.seeds[k].color != color) continue;
      auto fewer = d.seeds;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(k));
      dropped = std::max(dropped, board::CompareWithGoal(board::Launch(fewer), goal).matched);
    }
    const auto result = board::Solve(goal, d.stock);
    ExpectHonest(result, goal, d.stock);
    EXPECT_GE(result.solution.quality.matched, dropped) << "round " << round;
    // Proved, not given up: the count of full placements agrees with the best.
    const auto count = board::CountFullPlacements(goal, d.stock);
    ASSERT_EQ(count.status, SolveStatus::Solved);
    EXPECT_EQ(count.placements > 0, result.solution.quality.matched == result.solution.quality.total);
  }
}

TEST(Solve, ReachesEveryLaunchedPlacement) {
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    const Design d = RandomDesign(rng, 4 + round % 27);
    const FieldData goal = board::Launch(d.seeds);
    const auto result = board::Solve(goal, d.stock);
    ExpectHonest(result, goal, d.stock);
    EXPECT_EQ(result.solution.quality.matched, result.solution.quality.total) << "round " << round;
  }
}

// The player's seeds on small stocks: as good as the best, and as many of them kept as any such placement keeps.
TEST(SolveKeeping, MatchesExhaustiveSearchOnSmallStocks) {
  std::mt19937 rng(1207);
  const std::array<Stock, 4> stocks = {{{2, 0, 0}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}}};
  int keptSome = 0, droppedSome = 0;
  for (int round = 0; round < 6; ++round)
    for (const auto& stock : stocks) {
      const Design d = RandomDesign(rng, 2);
      // The goal of a design, at times with a cell taken out or a stray colour, so several answers tie.
      FieldData goal = board::Launch(d.seeds);
      if (round % 3 == 1) goal(d.seeds[0].x, d.seeds[0].y) = COL::NONE;
      if (round % 3 == 2) goal(5, 5) = COL::YELLOW;
      // One seed of the design (when the stock has its colour) and one anywhere.
      std::vector<PlacedSeed> placed;
      if (stock[d.seeds[1].color - COL::RED] > 0) placed.push_back(d.seeds[1]);
      const auto cells = AllCells();
      const auto at = cells[rng() % cells.size()];
      const int c = static_cast<int>(rng() % 3);
      if (stock[c] > 0 && (placed.empty() || placed[0].x != at.x || placed[0].y != at.y))
        placed.push_back({at.x, at.y, COL::RED + c});
      const auto result = board::SolveKeeping(goal, stock, placed);
      ExpectHonest(result, goal, stock);
      const Brute brute = BruteForce(goal, stock, placed);
      EXPECT_EQ(result.solution.quality.matched, brute.best) << "round " << round;
      EXPECT_EQ(Kept(result.solution.seeds, placed), brute.kept) << "round " << round;
      keptSome += brute.kept > 0;
      droppedSome += brute.kept < static_cast<int>(placed.size());
    }
  EXPECT_GT(keptSome, 0);
  EXPECT_GT(droppedSome, 0);
}

// Half a large design laid, plus seeds that spoil it: the half stays, the spoilers go, the goal is met in full.
TEST(SolveKeeping, KeepsTheRightHalfOfALargeDesign) {
  std::mt19937 rng(58);
  for (int round = 0; round < 20; ++round) {
    const Design d = RandomDesign(rng, 10 + round);
    const FieldData goal = board::Launch(d.seeds);
    std::vector<PlacedSeed> placed(d.seeds.begin(), d.seeds.begin() + static_cast<std::ptrdiff_t>(d.seeds.size() / 2));
    const PlacedSeed right = placed.back();
    placed.pop_back();
    // A seed of another colour where a right one belongs lights what must stay dark.
    const PlacedSeed spoiler{right.x, right.y, right.color == COL::RED ? COL::BLUE : COL::RED};
    placed.push_back(spoiler);
    const auto result = board::SolveKeeping(goal, d.stock, placed);
    ExpectHonest(result, goal, d.stock);
    EXPECT_EQ(result.solution.quality.matched, result.solution.quality.total) << "round " << round;
    const FieldData lit = board::Launch(std::vector<PlacedSeed>{spoiler});
    bool spoils = false;
    for (auto p : AllCells())
      spoils |= lit(p.x, p.y) != COL::NONE && goal(p.x, p.y) != COL::NONE &&
                !(board::ChannelsOf(goal(p.x, p.y)) >> (spoiler.color - COL::RED) & 1u);
    const int rightCount = static_cast<int>(placed.size()) - 1;
    if (spoils)
      EXPECT_EQ(Kept(result.solution.seeds, placed), rightCount) << "round " << round;
    else
      EXPECT_GE(Kept(result.solution.seeds, placed), rightCount) << "round " << round;
  }
}

TEST(SolveKeeping, IgnoresSeedsItCannotKeep) {
  const std::vector<PlacedSeed> design = {{2, 2, COL::RED}, {6, 6, COL::GREEN}};
  const FieldData goal = board::Launch(design);
  // Off the board, of no seed colour, and two on one cell.
  const std::vector<PlacedSeed> placed = {
      {-1, 3, COL::RED}, {10, 10, COL::RED}, {4, 4, COL::WHITE}, {2, 2, COL::RED}, {2, 2, COL::RED}};
  const auto result = board::SolveKeeping(goal, {1, 1, 0}, placed);
  ExpectHonest(result, goal, {1, 1, 0});
  EXPECT_EQ(result.solution.seeds, design);
}

TEST(Solve, SpareSeedsGoWhereTheySpoilNothing) {
  // One red cell wanted, three red seeds given: two must land away from every other coloured goal cell.
  FieldData goal = board::EmptyField();
  goal(5, 5) = COL::RED;
  goal(2, 2) = COL::BLUE;
  goal(8, 3) = COL::GREEN;
  const auto result = board::Solve(goal, {3, 1, 1});
  ExpectHonest(result, goal, {3, 1, 1});
  EXPECT_EQ(result.solution.quality.matched, 3);
}

TEST(Solve, UnreachableColoursLowerTheBest) {
  FieldData goal = board::EmptyField();
  goal(5, 5) = COL::RED;
  goal(0, 0) = COL::BLACK;
  const auto result = board::Solve(goal, {1, 0, 0});
  ExpectHonest(result, goal, {1, 0, 0});
  EXPECT_EQ(result.solution.quality.matched, 1);
  EXPECT_FLOAT_EQ(result.solution.quality.ten, 50.0f);
}

// Every cell wants red and only blue seeds are given: nothing can be hit, and that is settled without a search
// over where the thirty blue seeds could go.
TEST(Solve, CellsWantingAColourTheStockLacksAreMissedAtOnce) {
  FieldData goal = board::EmptyField();
  for (auto p : AllCells()) goal(p.x, p.y) = COL::RED;
  board::SolveLimits limits;
  limits.maxNodes = 1000;
  const auto result = board::Solve(goal, {0, 0, 30}, limits);
  ExpectHonest(result, goal, {0, 0, 30});
  EXPECT_EQ(result.solution.quality.matched, 0);
}

TEST(Solve, RefusesStocksThatCannotBeLaid) {
  EXPECT_EQ(board::Solve(board::EmptyField(), {-1, 0, 0}).status, SolveStatus::Unlayable);
  EXPECT_EQ(board::Solve(board::EmptyField(), {40, 40, 12}).status, SolveStatus::Unlayable);
  EXPECT_EQ(board::Solve(board::EmptyField(), {40, 40, 11}).status, SolveStatus::Solved);
  EXPECT_EQ(board::CountFullPlacements(board::EmptyField(), {0, -2, 0}).status, SolveStatus::Unlayable);
}

TEST(CountFullPlacements, MatchesExhaustiveCountUpToTwo) {
  std::mt19937 rng(4242);
  int unique = 0, many = 0;
  for (int round = 0; round < 18; ++round) {
    const Design d = RandomDesign(rng, 1 + round % 2);
    FieldData goal = board::Launch(d.seeds);
    // Some goals lose a cell, so that more placements (or none) hit the rest.
    if (round % 3 == 2) goal(d.seeds[0].x, d.seeds[0].y) = COL::NONE;
    const auto count = board::CountFullPlacements(goal, d.stock);
    ASSERT_EQ(count.status, SolveStatus::Solved);
    EXPECT_EQ(count.placements, std::min(2, BruteForce(goal, d.stock).full)) << "round " << round;
    unique += count.placements == 1;
    many += count.placements == 2;
  }
  EXPECT_GT(unique, 0);
  EXPECT_GT(many, 0);
}

TEST(CountFullPlacements, NoneWhenOneSeedShortOfAMinimalDesign) {
  // Three seeds far apart: each is the only way to light its own ring.
  const std::vector<PlacedSeed> seeds = {{1, 1, COL::RED}, {5, 5, COL::GREEN}, {7, 8, COL::BLUE}};
  const FieldData goal = board::Launch(seeds);
  EXPECT_EQ(board::CountFullPlacements(goal, {1, 1, 1}).placements, 1);
  EXPECT_EQ(board::CountFullPlacements(goal, {1, 1, 0}).placements, 0);
  EXPECT_EQ(board::CountFullPlacements(goal, {2, 1, 1}).placements, 2);
}

TEST(SolveLimits, AStopOrAPassedDeadlineEndsTheSearchWithoutAnAnswer) {
  compat::stop_source stopped;
  stopped.request_stop();
  board::SolveLimits stop;
  stop.stop = stopped.get_token();
  board::SolveLimits late;
  late.deadline = std::chrono::steady_clock::now();
  for (const board::SolveLimits& limits : {stop, late}) {
    const auto result = board::Solve(NoiseGoal(), kNoiseStock, limits);
    EXPECT_EQ(result.status, SolveStatus::Stopped);
    EXPECT_TRUE(result.solution.seeds.empty());
  }
}

TEST(SolverTask, AnswersLikeTheCallOnItsOwn) {
  std::mt19937 rng(5);
  const Design d = RandomDesign(rng, 20);
  const FieldData goal = board::Launch(d.seeds);
  board::SolverTask task(goal, d.stock);
  while (!task.Done()) std::this_thread::yield();
  const auto result = task.Result();
  ASSERT_TRUE(result);
  ExpectHonest(*result, goal, d.stock);
  EXPECT_EQ(result->solution.seeds, board::Solve(goal, d.stock).solution.seeds);
}

TEST(SolverTask, KeepsSeedsLikeTheCallOnItsOwn) {
  std::mt19937 rng(6);
  const Design d = RandomDesign(rng, 16);
  const FieldData goal = board::Launch(d.seeds);
  const std::vector<PlacedSeed> placed = {d.seeds[3], d.seeds[7]};
  board::SolverTask task(goal, d.stock, placed);
  while (!task.Done()) std::this_thread::yield();
  ASSERT_TRUE(task.Result());
  EXPECT_EQ(task.Result()->solution.seeds, board::SolveKeeping(goal, d.stock, placed).solution.seeds);
  EXPECT_EQ(Kept(task.Result()->solution.seeds, placed), 2);
}

TEST(SolverTask, CancelEndsAsStopped) {
  if (!compat::kThreads) GTEST_SKIP() << "no threads in this build";
  board::SolverTask task(NoiseGoal(), kNoiseStock);
  EXPECT_FALSE(task.Result());
  task.Cancel();
  while (!task.Done()) std::this_thread::yield();
  ASSERT_TRUE(task.Result());
  EXPECT_EQ(task.Result()->status, SolveStatus::Stopped);
}

}  // namespace
