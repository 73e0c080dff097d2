/*
 * Parses hex colour text, giving no value on a wrong length, missing '#' or non-hex digit.
 */
#include "engine/render/Color.h"

namespace engine {

std::optional<Color> Color::Parse(std::string_view hex) {
  if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
  uint32_t v = 0;
  for (char ch : hex.substr(1)) {
    int d;
    if (ch >= '0' && ch <= '9')
      d = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
      d = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
      d = ch - 'A' + 10;
    else
      return std::nullopt;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  if (hex.size() == 7) return Hex(v);
  // The lowest byte is alpha: "#ff000080" gives red with alpha 128/255, about 0.5.
  return Hex(v >> 8, (v & 0xff) / 255.0f);
}

}  // namespace engine
