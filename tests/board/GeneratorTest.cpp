/*
 * Checks the random numbers, the stage generator and the choice of a stage by calendar date.
 * Stages are built from fixed seeds or dates, so a failing case can be run again as it was. The
 * main test does not rely on what a stage says of itself: it launches the seeds again and has the
 * solver count the placements that meet the goal. A stage can come back empty, so the tests assert
 * that it exists before reading it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <set>

#include "board/Color.h"
#include "board/DailyStage.h"
#include "board/Prng.h"
#include "board/Seeds.h"
#include "board/Solver.h"
#include "board/StageGenerator.h"

namespace {

using namespace std::chrono;

TEST(Prng, BelowStaysInRangeAndReachesEveryValue) {
  board::Prng rng(3);
  for (std::uint32_t n : {1u, 2u, 3u, 7u, 91u}) {
    std::set<std::uint32_t> seen;
    // For n = 91 a given value is missed by 2000 fair draws with a chance of about e^-22, so a gap
    // in `seen` points to the generator, not to bad luck.
    for (int i = 0; i < 2000; ++i) {
      const std::uint32_t v = rng.Below(n);
      ASSERT_LT(v, n);
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), n);
  }
}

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
    // The seed colours are consecutive from RED, so the difference indexes the tally: a red seed
    // counts in stock[0].
    for (const auto& s : stage->seeds) ++stock[s.color - COL::RED];
    EXPECT_EQ(stock, stage->stock);
    EXPECT_EQ(board::Launch(stage->seeds), stage->goal) << "seed " << seed;
    // The count stops at 2, so 1 means unique and 2 means "two or more". The status comes first,
    // because a search that was stopped proves nothing.
    const board::CountResult count = board::CountFullPlacements(stage->goal, stage->stock);
    ASSERT_EQ(count.status, board::SolveStatus::Solved);
    EXPECT_EQ(count.placements, 1) << "seed " << seed;
  }
}

// Range leaves out its end, so this runs grades 1 to 5, 200 stages each.
INSTANTIATE_TEST_SUITE_P(Difficulty, GenerateStage, testing::Range(1, 6));

TEST(GenerateStage, HarderGradesHaveMoreSeedsAndMixing) {
  std::array<int, 5> seeds{}, mixed{};
  for (int d = 1; d <= 5; ++d)
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
      const auto stage = board::GenerateStage(seed, d);
      ASSERT_TRUE(stage);
      // Sums over 20 stages are compared, as single stages of neighbouring grades may overlap.
      // is_sorted accepts equal sums.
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
    EXPECT_NE(a->goal, other->goal);
  }
}

TEST(GenerateStage, RefusesUnknownDifficultiesAndStops) {
  EXPECT_FALSE(board::GenerateStage(1, 0));
  EXPECT_FALSE(board::GenerateStage(1, 6));
  compat::stop_source stop;
  stop.request_stop();
  board::SolveLimits limits;
  limits.stop = stop.get_token();
  // Grade 3 is valid, so the empty result comes from the stop requested beforehand.
  EXPECT_FALSE(board::GenerateStage(1, 3, limits));
}

TEST(DailyStage, DifficultyRisesFromMondayToSunday) {
  // 21 December 2026 is a Monday.
  const std::array<int, 7> expected = {1, 2, 3, 3, 4, 4, 5};
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(board::DailyDifficulty(year_month_day(sys_days(2026y / December / 21) + days(k))), expected[k]) << k;
  const auto sunday = board::DailyStage(2026y / December / 27);
  ASSERT_TRUE(sunday);
  EXPECT_EQ(sunday->difficulty.grade, 5);
}

TEST(DailyStage, OneStagePerUtcDay) {
  const sys_days day = 2026y / December / 25;
  EXPECT_EQ(board::UtcDate(day + hours(23) + minutes(59)), 2026y / December / 25);
  // Exactly 24 hours after midnight already belongs to the next date.
  EXPECT_EQ(board::UtcDate(day + hours(24)), 2026y / December / 26);
  const auto today = board::DailyStage(2026y / December / 25);
  const auto again = board::DailyStage(board::UtcDate(day + hours(13)));
  const auto tomorrow = board::DailyStage(2026y / December / 26);
  ASSERT_TRUE(today && again && tomorrow);
  EXPECT_EQ(today->goal, again->goal);
  EXPECT_NE(today->goal, tomorrow->goal);
  // The date expression compiles unchecked, so DailyStage itself has to refuse a day that does not
  // exist.
  EXPECT_FALSE(board::DailyStage(2026y / February / 30));
}

}  // namespace
