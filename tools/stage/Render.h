// Draws a field as the hexagon in a terminal: row y indented by |y - 5|, two columns per cell.
#pragma once

#include <string>

#include "board/FieldData.h"

namespace stagetool {

// With `color`, each cell is a hexagon in its display colour (24-bit terminal colour); without, a letter:
// . R G B Y C M W, K for black, g and a for the two greys.
std::string RenderField(const board::FieldData& field, bool color);

}  // namespace stagetool
