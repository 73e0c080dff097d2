// Finds a placement of exactly the given stock that hits the most coloured cells of a goal.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "board/FieldData.h"
#include "board/Quality.h"
#include "board/Seeds.h"

namespace stagetool {

struct Solution {
  std::vector<board::PlacedSeed> seeds;  // in grid order
  board::Quality quality;
};

// `stock` holds the red, green and blue seeds to lay. Exact: no placement of that stock scores higher.
// Empty when the stock cannot be laid at all (a negative entry, or more seeds than cells).
std::optional<Solution> Solve(const board::FieldData& goal, std::array<int, 3> stock);

}  // namespace stagetool
