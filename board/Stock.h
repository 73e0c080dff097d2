// The seeds a play has of each colour: red, green and blue.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/Color.h"

namespace board {

using Stock = std::array<std::int32_t, 3>;

// The stock entry of a seed colour (COL::RED, COL::GREEN or COL::BLUE; see IsPrimary).
constexpr std::size_t StockIndex(std::int32_t seedColor) { return static_cast<std::size_t>(seedColor - COL::RED); }

}  // namespace board
