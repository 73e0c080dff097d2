/*
 * Checks the step that turns a stored launch count into the next count and a request flag, first
 * on single values and then by feeding each result into the next call.
 */
#include "game/ReviewCounter.h"

#include <gtest/gtest.h>

namespace {

using game::CountLaunch;

// Counts of 10 to 98 after the increment trigger: 97 becomes 98 and acts, 98 becomes 99 and just
// counts.
TEST(ReviewCounter, SingleLaunches) {
  const struct {
    int before;
    bool canReview;
    int after;
    bool request;
  } cases[] = {
      {0, true, 1, false},   {8, true, 9, false},     {9, true, 100, true},
      {9, false, 0, false},  {50, true, 100, true},   {97, false, 0, false},
      {98, true, 99, false}, {100, true, 101, false}, {-5, true, -4, false},
  };
  for (const auto& c : cases) {
    const auto step = CountLaunch(c.before, c.canReview);
    EXPECT_EQ(step.review, c.after) << c.before << " " << c.canReview;
    EXPECT_EQ(step.request, c.request) << c.before << " " << c.canReview;
  }
}

TEST(ReviewCounter, WithoutInAppReviewEveryTenthLaunchTriesAgain) {
  int review = 0, tries = 0;
  for (int launch = 1; launch <= 30; ++launch) {
    const auto step = CountLaunch(review, false);
    if (step.review == 0) ++tries;
    review = step.review;
  }
  EXPECT_EQ(tries, 3);
}

// Launch 10 jumps to 100; the other 190 only climb to 290.
TEST(ReviewCounter, AfterOneRequestNeverAsksAgain) {
  int review = 0, requests = 0;
  for (int launch = 1; launch <= 200; ++launch) {
    const auto step = CountLaunch(review, true);
    requests += step.request;
    review = step.review;
  }
  EXPECT_EQ(requests, 1);
}

}  // namespace
