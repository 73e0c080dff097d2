// What may end a search early: a stop request from another thread, a point in time, or a number of search
// nodes (the one limit that ends a search at the same place on every machine).
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>

#include "compat/StopToken.h"

namespace board {

struct SolveLimits {
  compat::stop_token stop;
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  std::int64_t maxNodes = std::numeric_limits<std::int64_t>::max();  // per pass of the search
};

}  // namespace board
