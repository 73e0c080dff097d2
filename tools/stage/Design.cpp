/*
 * Reads a drawn seed layout into a seed list and turns such a list into stage data. ParseDesign
 * drops notes and blank lines, then checks the row count, each row's length and each mark,
 * stopping at the first error. BuildStageResource relies on the seeds having only the colours that
 * ParseDesign gives out.
 */
#include "tools/stage/Design.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>

#include "board/Color.h"
#include "board/Hex.h"
#include "data/StageResource.h"
#include "tools/stage/TextLines.h"

namespace stagetool {

outcome::Result<Design, std::string> ParseDesign(std::string_view text) {
  std::vector<std::vector<std::string_view>> rows;
  for (std::string_view line : Lines(text)) {
    // Only a '#' in the first column makes a note; an indented one counts as a row.
    if (!line.empty() && line.front() == '#') continue;
    auto words = Words(line);
    if (!words.empty()) rows.push_back(std::move(words));
  }
  if (rows.size() != board::MAX_HEIGHT)
    return outcome::Fail(std::string("design has ") + std::to_string(rows.size()) + " rows, not 11");
  Design d;
  for (int y = 0; y < board::MAX_HEIGHT; ++y) {
    // Row 0 takes 6 marks, row 5 takes 11 and row 8 takes 8. Words has dropped the indent, so a
    // mark's index is its x.
    const std::size_t length = 11 - static_cast<std::size_t>(y < 5 ? 5 - y : y - 5);
    if (rows[y].size() != length)
      return outcome::Fail(std::string("row ") + std::to_string(y) + std::string(" has ") +
                           std::to_string(rows[y].size()) + " marks, not " + std::to_string(length));
    for (int x = 0; x < static_cast<int>(length); ++x) {
      const std::string_view mark = rows[y][x];
      if (mark == ".") continue;
      const int color = mark == "R" ? COL::RED : mark == "G" ? COL::GREEN : mark == "B" ? COL::BLUE : COL::NONE;
      if (color == COL::NONE)
        return outcome::Fail(std::string("row ") + std::to_string(y) + ": \"" + std::string(mark) +
                             "\" is not . R G or B");
      d.seeds.push_back({x, y, color});
    }
  }
  // The scan ran row by row, so seeds found as (1, 0), (0, 1) become (0, 1), (1, 0).
  std::sort(d.seeds.begin(), d.seeds.end(),
            [](const auto& a, const auto& b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
  return d;
}

std::string BuildStageResource(const Design& design) {
  std::array<std::int32_t, 4> stock{};
  // The fourth slot stays zero for a parsed design.
  for (const auto& s : design.seeds) ++stock[s.color - COL::RED];
  return data::WriteStageResource(board::Launch(design.seeds), stock);
}

}  // namespace stagetool
