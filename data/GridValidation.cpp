/*
 * Validates values only, without changing them, and stops at the first fault with a text giving
 * its place and value. Both stored forms, the stage resource and the saved-stage record, pass
 * through these checks before their contents reach a play.
 */
#include "data/GridValidation.h"

#include "board/Color.h"
#include "board/Hex.h"

namespace data {

namespace {
std::string At(int x, int y) {
  return std::string("(") + std::to_string(x) + std::string(", ") + std::to_string(y) + ")";
}
}  // namespace

outcome::Result<outcome::Done, std::string> CheckGrid(const board::FieldData& grid) {
  for (int x = 0; x < board::MAX_WIDTH; ++x)
    for (int y = 0; y < board::MAX_HEIGHT; ++y) {
      const std::int32_t v = grid(x, y);
      if (board::IsCell(x, y) && !board::IsColor(v))
        return outcome::Fail(std::string("cell ") + At(x, y) + std::string(" holds ") + std::to_string(v) +
                             ", not a colour");
      // Off-board positions must hold the marker exactly; a colour there is refused just like a
      // missing colour on a cell.
      if (!board::IsCell(x, y) && v != COL::OFF_BOARD)
        return outcome::Fail(std::string("position ") + At(x, y) + std::string(" is off the board but holds ") +
                             std::to_string(v));
    }
  return outcome::Done{};
}

outcome::Result<outcome::Done, std::string> CheckStock(std::span<const std::int32_t> stock) {
  std::int64_t seeds = 0;
  for (std::size_t i = 0; i < stock.size(); ++i) {
    if (stock[i] < 0 || stock[i] > MAX_STOCK)
      return outcome::Fail(std::string("stock entry ") + std::to_string(i) + std::string(" is ") +
                           std::to_string(stock[i]));
    // Only the three seed colours count towards the sum: 40, 40 and 12 each pass alone but total
    // 92 and are refused.
    if (i < 3) seeds += stock[i];
  }
  if (seeds > MAX_STOCK)
    return outcome::Fail(std::string("stock of ") + std::to_string(seeds) + " seeds does not fit on the board");
  return outcome::Done{};
}

}  // namespace data
