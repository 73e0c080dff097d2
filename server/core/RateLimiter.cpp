/*
 * Refills a key's bucket only when that key calls, from the time since its last call, so no timer
 * runs; one mutex guards the map, and Allow itself sweeps out refilled buckets.
 */
#include "server/core/RateLimiter.h"

#include <algorithm>

namespace backend {

namespace {

constexpr std::size_t FIRST_SWEEP = 1024;

}  // namespace

RateLimiter::RateLimiter(RateLimit limit, Clock clock)
    : limit_(limit), clock_(clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now)), sweepAt_(FIRST_SWEEP) {}

bool RateLimiter::Allow(std::string_view key, double* retryAfterSeconds) {
  if (limit_.ratePerSecond <= 0) return true;
  const auto now = clock_();
  std::lock_guard lock(mutex_);
  auto [it, inserted] = buckets_.try_emplace(std::string(key), Bucket{limit_.burst, now});
  Bucket& bucket = it->second;
  if (!inserted) {
    const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    // The clock is read before the lock, so another thread may have stored a later time; the max
    // keeps a negative interval from taking tokens away.
    bucket.tokens = std::min(limit_.burst, bucket.tokens + std::max(0.0, elapsed) * limit_.ratePerSecond);
    bucket.updated = now;
  }
  const bool allowed = bucket.tokens >= 1;
  if (allowed) bucket.tokens -= 1;
  // With 0.25 tokens left at 0.5 per second, the wait is 0.75 / 0.5 = 1.5 seconds.
  if (!allowed && retryAfterSeconds) *retryAfterSeconds = (1 - bucket.tokens) / limit_.ratePerSecond;
  if (buckets_.size() >= sweepAt_) ForgetFullBuckets(now);
  return allowed;
}

// A bucket that has refilled completely is the same as no bucket.
void RateLimiter::ForgetFullBuckets(std::chrono::steady_clock::time_point now) {
  std::erase_if(buckets_, [&](const auto& entry) {
    const double elapsed = std::chrono::duration<double>(now - entry.second.updated).count();
    return entry.second.tokens + elapsed * limit_.ratePerSecond >= limit_.burst;
  });
  // Doubling spreads the full scan over many inserts: 3000 survivors put the next sweep at 6000.
  sweepAt_ = std::max(FIRST_SWEEP, buckets_.size() * 2);
}

}  // namespace backend
