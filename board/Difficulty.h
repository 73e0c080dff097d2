// How hard a stage with one solution is, on a scale of 1 to 5: more seeds, more cells where colours mix, and a
// longer search for the solver all make it harder.
#pragma once

#include <array>
#include <cstdint>

#include "board/FieldData.h"

namespace board {

inline constexpr int MIN_DIFFICULTY = 1;
inline constexpr int MAX_DIFFICULTY = 5;

struct Difficulty {
  int seeds = 0;               // seeds in the stock
  int mixed = 0;               // goal cells of two or three channels
  std::int64_t branching = 0;  // search nodes the solver needed to prove the solution the only one
  int score = 0;               // the three weighed together, in whole numbers so it is the same everywhere
  int grade = MIN_DIFFICULTY;  // 1 .. 5
};

Difficulty MeasureDifficulty(const FieldData& goal, std::array<int, 3> stock, std::int64_t branching);

}  // namespace board
