// A small pseudo-random generator (SplitMix64) whose numbers are the same on every platform and library, for
// whatever must come out the same from the same seed.
#pragma once

#include <cstdint>

namespace board {

class Prng {
 public:
  explicit Prng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in 0 .. n - 1, for n > 0.
  std::uint32_t Below(std::uint32_t n) {
    // Drop the few values that would favour small results.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    std::uint64_t r;
    do r = Next();
    while (r >= limit);
    return static_cast<std::uint32_t>(r % n);
  }

 private:
  std::uint64_t state_;
};

}  // namespace board
