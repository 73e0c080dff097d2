// Token buckets: a burst, then one request per refill interval; keys do not share a bucket.
#include <gtest/gtest.h>

#include "server/core/RateLimiter.h"

namespace {

using backend::RateLimit;
using backend::RateLimiter;
using Clock = std::chrono::steady_clock;

TEST(RateLimiterTest, SpendsTheBurstThenRefillsAtTheRate) {
  Clock::time_point now{};
  RateLimiter limiter(RateLimit{2, 3}, [&] { return now; });  // 2 per second, burst 3
  const struct {
    double advanceSeconds;
    std::string key;
    bool allowed;
  } steps[] = {
      {0, "a", true},     {0, "a", true},    {0, "a", true},  {0, "a", false},  // burst of 3
      {0, "b", true},                                                           // another key
      {0.25, "a", false}, {0.25, "a", true}, {0, "a", false},                   // half a second: one token
      {100, "a", true},   {0, "a", true},    {0, "a", true},  {0, "a", false},  // refill stops at the burst
  };
  int i = 0;
  for (const auto& step : steps) {
    now += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step.advanceSeconds));
    EXPECT_EQ(limiter.Allow(step.key), step.allowed) << "step " << i++;
  }
}

TEST(RateLimiterTest, ARateOfZeroAllowsEverything) {
  RateLimiter limiter(RateLimit{});
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limiter.Allow("a"));
}

TEST(RateLimiterTest, ForgettingIdleKeysKeepsBusyOnesLimited) {
  Clock::time_point now{};
  RateLimiter limiter(RateLimit{1, 1}, [&] { return now; });
  ASSERT_TRUE(limiter.Allow("busy"));
  now += std::chrono::milliseconds(1);
  for (int i = 0; i < 5000; ++i) limiter.Allow("idle" + std::to_string(i));  // forces sweeps
  EXPECT_FALSE(limiter.Allow("busy"));
}

}  // namespace
