// Seeds lying on the field before a launch, and what the launch makes of them.
#pragma once

#include <cstdint>
#include <span>

#include "board/FieldData.h"

namespace board {

struct PlacedSeed {
  int x = 0, y = 0;
  std::int32_t color = 0;  // RED, GREEN or BLUE
  friend bool operator==(const PlacedSeed&, const PlacedSeed&) = default;
};

// Stamps each seed's colour onto its cell, in order, on a copy of `field`; seeds off the board are ignored.
FieldData StampSeeds(FieldData field, std::span<const PlacedSeed> seeds);

// The launched field of the seeds on an empty field: stamp, then expand.
FieldData Launch(std::span<const PlacedSeed> seeds);

}  // namespace board
