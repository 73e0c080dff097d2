// Stage designs: the seed layout drawn as the hexagon, row y indented by |y - 5| and holding 11 - |y - 5|
// marks ('.' for an empty cell, R, G or B for a seed). Lines starting with '#' are notes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/Seeds.h"
#include "outcome/Result.h"

namespace stagetool {

struct Design {
  std::vector<board::PlacedSeed> seeds;  // in grid order
};

outcome::Result<Design, std::string> ParseDesign(std::string_view text);

// The stage resource the design stands for: its launched field as the goal, its seeds counted as the stock.
std::string BuildStageResource(const Design& design);

}  // namespace stagetool
