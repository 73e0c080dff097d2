// The saved-stage record: name, four stock entries, the 121 grid values x-outer and the message, joined by
// commas with no quoting. The same line is kept in a create-mode slot and published.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "board/FieldData.h"
#include "board/Stock.h"
#include "outcome/Result.h"

namespace data {

inline constexpr int RECORD_ITEMS = 127;
inline constexpr std::string_view DEFAULT_ORIGINAL_NAME = "オリジナル花火";

struct StageRecord {
  std::string name;
  // The record's first three stock entries; the fourth is never read.
  board::Stock stock{};
  board::FieldData grid;
  // The text after the last comma.
  std::string message;
};

// The first item of a record line (the whole line when it has no comma).
std::string_view RecordName(std::string_view line);

// Reads a record line. Refuses fewer than 127 items, an item that is not a plain decimal integer where a
// number belongs, a grid with anything but a colour on a cell or -1 off the board, and an impossible stock.
outcome::Result<StageRecord, std::string> ParseStageRecord(std::string_view line);

// The record line. Commas inside the name or message become full-width commas so the line keeps its layout.
std::string FormatStageRecord(std::string_view name, std::span<const std::int32_t> stock, const board::FieldData& grid,
                              std::string_view message);

}  // namespace data
