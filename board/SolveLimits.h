// What may end a search early: a stop request from another thread, or a point in time.
#pragma once

#include <chrono>
#include <stop_token>

namespace board {

struct SolveLimits {
  std::stop_token stop;
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

}  // namespace board
