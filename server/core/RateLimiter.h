// Token buckets keyed by a string (an address or a player): each key may spend `burst` requests at once and
// regains `ratePerSecond` of them per second. Thread-safe. Idle buckets are forgotten, so memory stays bounded
// by the keys active within about burst / rate seconds.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace backend {

struct RateLimit {
  double ratePerSecond = 0;  // 0 turns the limit off
  double burst = 0;
};

class RateLimiter {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit RateLimiter(RateLimit limit, Clock clock = {});

  // Takes one token for `key`; false when its bucket is empty, and then `retryAfterSeconds` (when given) is
  // told how long until it holds one again.
  bool Allow(std::string_view key, double* retryAfterSeconds = nullptr);

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point updated;
  };
  void ForgetFullBuckets(std::chrono::steady_clock::time_point now);

  RateLimit limit_;
  Clock clock_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::size_t sweepAt_;
};

}  // namespace backend
