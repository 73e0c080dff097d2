// A player's effort on a stage, read the way a player reads it: a dark goal cell stays dark, so a seed may stand
// only where every cell it lights wants its colour. Seeds follow by deduction while some wanted cell has one way
// left to be lit or a colour's seeds have exactly as many places left; where deduction stops, the player
// guesses. The measure counts the seeds deduced before any guess, the guesses of that deduce-then-guess search
// until it has found every placement, the cells where colours mix and the placements themselves.
#pragma once

#include <array>
#include <cstdint>

#include "board/FieldData.h"
#include "board/SolveLimits.h"

namespace board {

struct Effort {
  int seeds = 0;            // seeds in the stock
  int forced = 0;           // seeds deduced before the first guess
  std::int64_t guesses = 0;  // branchings of the search over every placement
  int mixed = 0;            // goal cells of two or three channels
  int solutions = 0;        // placements of the whole stock reaching 100 % with dark cells dark, up to the cap
  bool complete = false;    // the search ran to its end: `guesses` and `solutions` are exact
  int effort = 0;           // the parts weighed together, in whole numbers so it is the same everywhere
};

// Placements are counted up to this many.
inline constexpr int EFFORT_SOLUTION_CAP = 1000;

// `stock` holds the red, green and blue seeds; `limits.maxNodes` bounds the search's nodes.
Effort MeasureEffort(const FieldData& goal, std::array<int, 3> stock, const SolveLimits& limits = {});

}  // namespace board
