// Checks on goal grids and seed stocks read from outside (other players, damaged files).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/FieldData.h"
#include "outcome/Result.h"

namespace data {

inline constexpr int FLAT_SIZE = 121;
inline constexpr int STOCK_SIZE = 4;
// No stock can exceed the number of cells it could be laid on.
inline constexpr std::int32_t MAX_STOCK = 91;

// Grid position [x, y] is element 11 x + y of a stored list.
constexpr int FlatIndex(int x, int y) { return 11 * x + y; }

// Done when every cell holds a colour 0..10 and every other position -1, else the first fault.
outcome::Result<outcome::Done, std::string> CheckGrid(const board::FieldData& grid);

// Done when every entry lies in 0..MAX_STOCK and the three seed colours together fit on the board.
outcome::Result<outcome::Done, std::string> CheckStock(std::span<const std::int32_t> stock);

}  // namespace data
