// Seed lists: one "X Y C" per line, C being 1, 2, 3 or R, G, B. Blank lines and lines from '#' on are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/Seeds.h"
#include "outcome/Result.h"

namespace stagetool {

// Refuses seeds off the board, two seeds on one cell and colours other than the three primaries.
outcome::Result<std::vector<board::PlacedSeed>, std::string> ParseSeedText(std::string_view text);

// "X Y C" lines with C as R, G or B.
std::string FormatSeedText(const std::vector<board::PlacedSeed>& seeds);

// 'R', 'G' or 'B' for a seed colour.
char SeedLetter(int color);

}  // namespace stagetool
