/*
 * Converts between a comma-joined record line and its name, stock, grid and message. Reading
 * splits the line, converts the numbers at fixed positions, then hands grid and stock to the
 * shared checks, returning a record only when all pass. Writing uses the same order and replaces
 * commas in the texts, since one extra comma in the name would shift every number after it.
 */
#include "data/StageRecord.h"

#include <charconv>
#include <optional>
#include <vector>

#include "data/GridValidation.h"

namespace data {

namespace {

// Item 0 is the name, 1 to 4 the stock, 5 to 125 the grid and 126 the message, which makes 127.
constexpr int kStockItem = 1;
constexpr int kGridItem = 5;

// Keeps empty items, so an empty line yields one item and a trailing comma adds an empty last one.
// The views point into the line, which must outlive them.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      items.push_back(line.substr(start));
      return items;
    }
    items.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

// A leading '-' and decimal digits, nothing else, within 32 bits.
std::optional<std::int32_t> ParseInt(std::string_view item) {
  std::int32_t v = 0;
  const char* end = item.data() + item.size();
  const auto [ptr, ec] = std::from_chars(item.data(), end, v);
  // The end test refuses trailing text such as "12a"; from_chars itself rejects a leading plus
  // sign or space.
  if (item.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

// Going byte by byte works for UTF-8, where a comma byte never occurs inside a longer character.
void AppendText(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == ',')
      out += "，";
    else
      out += c;
  }
}

}  // namespace

std::string_view RecordName(std::string_view line) { return line.substr(0, line.find(',')); }

outcome::Result<StageRecord, std::string> ParseStageRecord(std::string_view line) {
  const std::vector<std::string_view> items = Split(line);
  if (items.size() < RECORD_ITEMS)
    return outcome::Fail(std::string("record has ") + std::to_string(items.size()) + " items");

  StageRecord rec;
  rec.name = std::string(items[0]);
  for (int x = 0; x < board::MAX_WIDTH; ++x)
    for (int y = 0; y < board::MAX_HEIGHT; ++y) {
      // Position (1, 2) has flat index 13 and is therefore item 18.
      const int at = kGridItem + FlatIndex(x, y);
      const auto v = ParseInt(items[at]);
      if (!v) return outcome::Fail(std::string("item ") + std::to_string(at) + " is not an integer");
      rec.grid(x, y) = *v;
    }
  if (const auto checked = CheckGrid(rec.grid); !checked) return outcome::Fail(checked.error());
  for (int k = 0; k < 3; ++k) {
    const auto v = ParseInt(items[kStockItem + k]);
    if (!v) return outcome::Fail(std::string("item ") + std::to_string(kStockItem + k) + " is not an integer");
    rec.stock[k] = *v;
  }
  if (const auto checked = CheckStock(rec.stock); !checked) return outcome::Fail(checked.error());
  // With more than 127 items the message is still the last one, and those between it and the grid
  // are ignored.
  rec.message = std::string(items.back());
  return rec;
}

std::string FormatStageRecord(std::string_view name, std::span<const std::int32_t> stock, const board::FieldData& grid,
                              std::string_view message) {
  std::string line;
  AppendText(line, name);
  auto number = [&line](std::int32_t v) {
    line += ',';
    line += std::to_string(v);
  };
  for (std::size_t k = 0; k < STOCK_SIZE; ++k) number(k < stock.size() ? stock[k] : 0);
  for (int x = 0; x < board::MAX_WIDTH; ++x)
    for (int y = 0; y < board::MAX_HEIGHT; ++y) number(grid(x, y));
  line += ',';
  AppendText(line, message);
  return line;
}

}  // namespace data
