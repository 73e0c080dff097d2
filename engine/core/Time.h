// Frame time: scaled and unscaled deltas and the time scale.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0;  // scaled by timeScale
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;  // scaled seconds since start
  double unscaledTime = 0;
  uint64_t frameCount = 0;
};

}  // namespace engine
