/*
 * Writes a field as text and reads it back, with y as the line and x as the place in it.
 * ParseFieldText checks the shape first, then that each word is an integer, then the values. A
 * grid that passes CheckGrid therefore survives the round trip through FormatFieldText.
 */
#include "tools/stage/FieldText.h"

#include "data/GridValidation.h"
#include "tools/stage/TextLines.h"

namespace stagetool {

std::string FormatFieldText(const board::FieldData& field) {
  std::string out;
  for (int y = 0; y < board::MAX_HEIGHT; ++y) {
    for (int x = 0; x < board::MAX_WIDTH; ++x) {
      if (x) out += ' ';
      out += std::to_string(field(x, y));
    }
    out += '\n';
  }
  return out;
}

outcome::Result<board::FieldData, std::string> ParseFieldText(std::string_view text) {
  std::vector<std::string_view> rows;
  for (std::string_view line : Lines(text))
    if (!Words(line).empty()) rows.push_back(line);
  // Blank lines are already gone, so row numbers in the errors count only lines with words.
  if (rows.size() != board::MAX_HEIGHT)
    return outcome::Fail(std::string("field has ") + std::to_string(rows.size()) + " rows, not 11");
  board::FieldData field;
  for (int y = 0; y < board::MAX_HEIGHT; ++y) {
    const auto words = Words(rows[y]);
    // Must come before the loop, which reads words[0] to words[10].
    if (words.size() != board::MAX_WIDTH)
      return outcome::Fail(std::string("row ") + std::to_string(y) + std::string(" has ") +
                           std::to_string(words.size()) + " values, not 11");
    for (int x = 0; x < board::MAX_WIDTH; ++x)
      if (!ToInt(words[x], field(x, y)))
        return outcome::Fail(std::string("row ") + std::to_string(y) + ": \"" + std::string(words[x]) +
                             "\" is not an integer");
  }
  if (const auto checked = data::CheckGrid(field); !checked) return outcome::Fail(checked.error());
  return field;
}

}  // namespace stagetool
