// Uniform random integers for the game; seedable so tests are repeatable.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  Random() : gen_(std::random_device{}()) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }
  // Uniform in [min, maxExclusive); returns min when the range is empty.
  int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
  }
  // Uniform in [min, max].
  float RangeFloat(float min, float max) { return std::uniform_real_distribution<float>(min, max)(gen_); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
