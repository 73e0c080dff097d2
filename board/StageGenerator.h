// Stages made from a seed number: a random placement launched gives the goal, kept only when that placement is
// the one way its stock reaches 100 % and its difficulty is the one asked for. The same seed number and
// difficulty give the same stage everywhere.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/Difficulty.h"
#include "board/FieldData.h"
#include "board/Seeds.h"
#include "board/SolveLimits.h"

namespace board {

struct GeneratedStage {
  FieldData goal;
  std::array<int, 3> stock{};
  std::vector<PlacedSeed> seeds;  // the one placement of the stock that reaches 100 %, in grid order
  Difficulty difficulty;
  int attempts = 0;  // placements made until this one was kept
};

// Empty for a difficulty outside 1..5, or when `limits` stopped it (their node count limits each proof, and a
// placement whose proof needs more is passed over).
std::optional<GeneratedStage> GenerateStage(std::uint64_t seed, int difficulty, const SolveLimits& limits = {});

}  // namespace board
