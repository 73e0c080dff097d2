/*
 * Converts between seed lists and their text form. ParseSeedText checks each line fully before
 * adding its seed and returns the first error with its line number, so no partial list gets out.
 * FormatSeedText keeps the order of the seeds but writes colours as letters, so "3 4 1" comes back
 * as "3 4 R".
 */
#include "tools/stage/SeedText.h"

#include "board/Color.h"
#include "board/Hex.h"
#include "tools/stage/TextLines.h"

namespace stagetool {

namespace {

// NONE tells the caller that the word names no seed colour.
int SeedColor(std::string_view word) {
  if (word == "1" || word == "R" || word == "r") return COL::RED;
  if (word == "2" || word == "G" || word == "g") return COL::GREEN;
  if (word == "3" || word == "B" || word == "b") return COL::BLUE;
  return COL::NONE;
}

}  // namespace

// Any value other than red or green gives 'B', so callers must pass a seed colour.
char SeedLetter(int color) { return color == COL::RED ? 'R' : color == COL::GREEN ? 'G' : 'B'; }

outcome::Result<std::vector<board::PlacedSeed>, std::string> ParseSeedText(std::string_view text) {
  std::vector<board::PlacedSeed> seeds;
  const auto lines = Lines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    // Without a '#', find returns npos and substr keeps the whole line.
    std::string_view line = lines[n].substr(0, lines[n].find('#'));
    const auto words = Words(line);
    if (words.empty()) continue;
    // Counts skipped lines too, so the number matches the input text.
    const std::string where = std::string("line ") + std::to_string(n + 1) + ": ";
    board::PlacedSeed s;
    if (words.size() != 3 || !ToInt(words[0], s.x) || !ToInt(words[1], s.y))
      return outcome::Fail(where + "expected X Y C");
    s.color = SeedColor(words[2]);
    if (s.color == COL::NONE) return outcome::Fail(where + "colour must be 1, 2, 3 or R, G, B");
    if (!board::IsCell(s.x, s.y))
      return outcome::Fail(where + std::string("(") + std::to_string(s.x) + std::string(", ") + std::to_string(s.y) +
                           ") is not a cell");
    for (const auto& other : seeds)
      if (other.x == s.x && other.y == s.y) return outcome::Fail(where + "a seed already lies there");
    seeds.push_back(s);
  }
  // Text without any seed line is valid and gives an empty list.
  return seeds;
}

std::string FormatSeedText(const std::vector<board::PlacedSeed>& seeds) {
  std::string out;
  for (const auto& s : seeds)
    out += std::to_string(s.x) + std::string(" ") + std::to_string(s.y) + " " + SeedLetter(s.color) + "\n";
  return out;
}

}  // namespace stagetool
