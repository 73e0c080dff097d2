#include "tools/stage/Render.h"

#include <cmath>

#include "board/Color.h"
#include "board/Hex.h"

namespace stagetool {

namespace {

// The colour value is the index into the letters, so IsColor has to pass before the lookup.
std::string Letter(std::int32_t c) {
  static constexpr char kLetters[] = ".RGBYCMWKga";
  return std::string(1, board::IsColor(c) ? kLetters[c] : '?');
}

std::string Painted(std::int32_t c) {
  // Empty cells and invalid values look alike here, while Letter shows '?' for the latter.
  if (c == COL::NONE || !board::IsColor(c)) return "\x1b[38;2;70;70;90m\xc2\xb7\x1b[0m";  // a dim dot
  const Rgba rgba = ColorDefines::DIC_ITEMNAMES.at(c);
  // Terminal colours have no alpha, so it is multiplied in: 0.5 at full alpha gives 127.5, rounded
  // to 128.
  auto channel = [&](float v) { return std::to_string(static_cast<int>(std::lround(v * rgba.a * 255.0f))); };
  return "\x1b[38;2;" + channel(rgba.r) + ";" + channel(rgba.g) + ";" + channel(rgba.b) + "m\xe2\xac\xa2\x1b[0m";
}

}  // namespace

std::string RenderField(const board::FieldData& field, bool color) {
  std::string out;
  for (int y = 0; y < board::MAX_HEIGHT; ++y) {
    out.append(static_cast<std::size_t>(y < 5 ? 5 - y : y - 5), ' ');
    for (int x = 0; x < board::MAX_WIDTH; ++x) {
      // A row's cells run from x = 0 without gaps, so the first miss ends it: row 0 stops at x =
      // 6.
      if (!board::IsCell(x, y)) break;
      if (x) out += ' ';
      out += color ? Painted(field(x, y)) : Letter(field(x, y));
    }
    out += '\n';
  }
  return out;
}

}  // namespace stagetool
