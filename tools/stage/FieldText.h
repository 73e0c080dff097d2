// Field text: 11 lines, line y holding grid[x, y] for x = 0..10 separated by single spaces, -1 off the board.
#pragma once

#include <string>
#include <string_view>

#include "board/FieldData.h"
#include "outcome/Result.h"

namespace stagetool {

std::string FormatFieldText(const board::FieldData& field);

// Accepts any run of blanks between values; refuses anything but 11 rows of 11 integers forming a valid
// grid (a colour on each cell, -1 elsewhere).
outcome::Result<board::FieldData, std::string> ParseFieldText(std::string_view text);

}  // namespace stagetool
