/*
 * Checks stage generation by solving again whatever comes out. A generated stage carries its
 * design, goal, stock and grade, so a test can launch the design, compare the field with the goal
 * and have the solver count the answers. The daily stages go through the same checks, along with
 * their effort, symmetry and calendar rules. Seeds and dates are fixed, so a failure repeats on
 * the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <set>

#include "board/CellIndex.h"
#include "board/Color.h"
#include "board/DailyStage.h"
#include "board/Prng.h"
#include "board/Seeds.h"
#include "board/Solver.h"
#include "board/Symmetry.h"
#include "board/StageGenerator.h"

namespace {

using namespace std::chrono;

TEST(Prng, BelowStaysInRangeAndReachesEveryValue) {
  board::Prng rng(3);
  // One generator serves all the bounds in turn. A bound of 1 leaves 0 as the sole legal value,
  // and at 91 the 2000 draws give about 22 per value, so a missing one points to the generator and
  // not to bad luck.
  for (std::uint32_t n : {1u, 2u, 3u, 7u, 91u}) {
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 2000; ++i) {
      const std::uint32_t v = rng.Below(n);
      ASSERT_LT(v, n);
      seen.insert(v);
    }
    // No value reached n, so a set of n values must be exactly 0 to n - 1.
    EXPECT_EQ(seen.size(), n);
  }
}

// The parameter is the difficulty, which makes each grade report as a test of its own.
class GenerateStage : public testing::TestWithParam<int> {};

// Every stage: its design launches to its goal with its stock, the solver proves that design the only placement
// reaching 100 %, and it measures up to the difficulty asked for.
TEST_P(GenerateStage, TwoHundredStagesEachWithOneSolution) {
  const int difficulty = GetParam();
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    const auto stage = board::GenerateStage(seed, difficulty);
    ASSERT_TRUE(stage) << "seed " << seed;
    EXPECT_EQ(stage->difficulty.grade, difficulty);
    std::array<int, 3> stock{};
    // Colour minus COL::RED is the stock index: red 0, green 1, blue 2. A seed of any other colour
    // would index outside the array.
    for (const auto& s : stage->seeds) ++stock[s.color - COL::RED];
    EXPECT_EQ(stock, stage->stock);
    EXPECT_EQ(board::Launch(stage->seeds), stage->goal) << "seed " << seed;
    // The count stops at two, so 1 means unique and 2 means several. As the design was just shown
    // to reach the goal, a count of 1 must be the design itself.
    const board::CountResult count = board::CountFullPlacements(stage->goal, stage->stock);
    ASSERT_EQ(count.status, board::SolveStatus::Solved);
    EXPECT_EQ(count.placements, 1) << "seed " << seed;
  }
}

// Range excludes its end, so this runs grades 1 to 5.
INSTANTIATE_TEST_SUITE_P(Difficulty, GenerateStage, testing::Range(1, 6));

TEST(GenerateStage, HarderGradesHaveMoreSeedsAndMixing) {
  // Totals over twenty stages are compared, so a single stage may fall out of line. Equal
  // neighbouring totals also pass, since is_sorted rejects only a drop.
  std::array<int, 5> seeds{}, mixed{};
  for (int d = 1; d <= 5; ++d)
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
      const auto stage = board::GenerateStage(seed, d);
      ASSERT_TRUE(stage);
      seeds[d - 1] += stage->difficulty.seeds;
      mixed[d - 1] += stage->difficulty.mixed;
    }
  EXPECT_TRUE(std::is_sorted(seeds.begin(), seeds.end())) << seeds[0] << " " << seeds[4];
  EXPECT_TRUE(std::is_sorted(mixed.begin(), mixed.end())) << mixed[0] << " " << mixed[4];
}

TEST(GenerateStage, TheSameSeedGivesTheSameStage) {
  for (int d : {1, 5}) {
    const auto a = board::GenerateStage(123456789, d);
    const auto b = board::GenerateStage(123456789, d);
    const auto other = board::GenerateStage(123456790, d);
    ASSERT_TRUE(a && b && other);
    EXPECT_EQ(a->goal, b->goal);
    EXPECT_EQ(a->seeds, b->seeds);
    // Seeds one apart must still lead to different goals.
    EXPECT_NE(a->goal, other->goal);
  }
}

TEST(GenerateStage, RefusesUnknownDifficultiesAndStops) {
  EXPECT_FALSE(board::GenerateStage(1, 0));
  EXPECT_FALSE(board::GenerateStage(1, 6));
  compat::stop_source stop;
  // The stop is requested before the call. Difficulty 3 is valid, so the empty result comes from
  // the stop.
  stop.request_stop();
  board::SolveLimits limits;
  limits.stop = stop.get_token();
  EXPECT_FALSE(board::GenerateStage(1, 3, limits));
}

// Eight weeks from Monday 21 December 2026: each day's effort lies in its band and above the day before.
TEST(DailyStage, EachWeekRisesFromMondayToSunday) {
  for (int week = 0; week < 8; ++week) {
    // Starting again at 0 each week keeps Monday from being measured against the Sunday before it.
    int before = 0;
    for (int k = 0; k < 7; ++k) {
      // Adding days to a sys_days carries over month and year ends: week 1, k 2 is nine days on,
      // 30 December 2026.
      const year_month_day date(sys_days(2026y / December / 21) + days(7 * week + k));
      const auto stage = board::DailyStage(date);
      ASSERT_TRUE(stage) << week << " " << k;
      const board::EffortBand band = board::DailyEffortBand(date);
      EXPECT_GE(stage->effort.effort, band.least) << week << " " << k;
      EXPECT_LE(stage->effort.effort, band.most) << week << " " << k;
      EXPECT_GT(stage->effort.effort, before) << week << " " << k;
      before = stage->effort.effort;
      EXPECT_EQ(board::MeasureEffort(stage->goal, stage->stock).effort, stage->effort.effort) << week << " " << k;
    }
  }
}

// A motif keeps its symmetry, has a seed in the middle and none on the rim, and exactly one placement reaches
// 100 % with its dark cells dark: its own.
TEST(DailyStage, MotifsHaveShapeAndOneAnswer) {
  const auto& t = board::CellIndex::Get();
  std::set<board::Symmetry> seen;
  for (int k = 0; k < 28; ++k) {
    const auto stage = board::DailyStage(year_month_day(sys_days(2027y / January / 4) + days(k)));
    ASSERT_TRUE(stage) << k;
    seen.insert(stage->symmetry);
    EXPECT_EQ(board::Launch(stage->seeds), stage->goal) << k;
    std::array<int, 3> stock{};
    board::CellMask cells;
    for (const auto& s : stage->seeds) {
      ++stock[s.color - COL::RED];
      cells.Set(t.index[s.x][s.y]);
      // The closed mask holds the cell and its neighbours, so 7 means all six neighbours exist; a
      // rim cell has fewer.
      EXPECT_EQ(t.closed[t.index[s.x][s.y]].Count(), 7) << k << ": a seed on the rim at " << s.x << " " << s.y;
    }
    EXPECT_EQ(stock, stage->stock) << k;
    EXPECT_TRUE(cells.Test(t.index[5][5])) << k << ": no seed in the middle";
    for (const board::CellMap& map : board::SymmetryMaps(stage->symmetry))
      for (int i = 0; i < board::CELL_COUNT; ++i) {
        // The map takes a cell's index to the index of its image, and both must want the same
        // colour.
        const board::GridPos at = t.pos[i], image = t.pos[map[i]];
        ASSERT_EQ(stage->goal(image.x, image.y), stage->goal(at.x, at.y)) << k << ": not symmetric at " << i;
      }
    const board::Effort again = board::MeasureEffort(stage->goal, stage->stock);
    // A solution count proves uniqueness only if the measurement ran to its end.
    EXPECT_TRUE(again.complete) << k;
    EXPECT_EQ(again.solutions, 1) << k;
  }
  EXPECT_GE(seen.size(), 3u) << "the motifs vary their symmetry";
}

TEST(DailyStage, OneStagePerUtcDay) {
  const sys_days day = 2026y / December / 25;
  EXPECT_EQ(board::UtcDate(day + hours(23) + minutes(59)), 2026y / December / 25);
  EXPECT_EQ(board::UtcDate(day + hours(24)), 2026y / December / 26);
  const auto today = board::DailyStage(2026y / December / 25);
  const auto again = board::DailyStage(board::UtcDate(day + hours(13)));
  const auto tomorrow = board::DailyStage(2026y / December / 26);
  ASSERT_TRUE(today && again && tomorrow);
  EXPECT_EQ(today->goal, again->goal);
  EXPECT_NE(today->goal, tomorrow->goal);
  // A year_month_day can hold a date that doesn't exist, and such a date gets no stage.
  EXPECT_FALSE(board::DailyStage(2026y / February / 30));
}

}  // namespace
