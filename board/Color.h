// Colour numbers of the field, their display colours and the rule by which two colours mix.
#pragma once

#include <cstdint>
#include <map>

// Colours travel as plain 32-bit integers; these are their names. -1 is not a colour: it marks a grid
// position without a cell.
namespace COL {
enum Value : std::int32_t {
  NONE = 0,
  RED = 1,
  GREEN = 2,
  BLUE = 3,
  YELLOW = 4,
  CYAN = 5,
  MAGENTA = 6,
  WHITE = 7,
  BLACK = 8,
  GLAY = 9,
  GLAY_ALT = 10,
};
inline constexpr std::int32_t COUNT = 11;
inline constexpr std::int32_t OFF_BOARD = -1;
}  // namespace COL

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

class ColorDefines {
 public:
  ColorDefines() = delete;

  // Display colour of every colour number 0..10. Looking up anything else is a programming error.
  static const std::map<std::int32_t, Rgba> DIC_ITEMNAMES;

  // The colour a cell of colour `src` takes when `add` is mixed into it. Not commutative.
  static std::int32_t GetMixedColor(std::int32_t src, std::int32_t add);
};

namespace board {

// True for the colour numbers that may stand on a cell (0..10).
constexpr bool IsColor(std::int32_t c) { return c >= COL::NONE && c < COL::COUNT; }

// True for the three seed colours.
constexpr bool IsPrimary(std::int32_t c) { return c >= COL::RED && c <= COL::BLUE; }

// Light channels of a colour made by mixing: bit 0 red, bit 1 green, bit 2 blue. 0 for NONE and for the
// display-only colours, which mixing never produces.
constexpr unsigned ChannelsOf(std::int32_t c) {
  constexpr unsigned kBits[] = {0, 1, 2, 4, 3, 6, 5, 7};
  return c >= COL::NONE && c <= COL::WHITE ? kBits[c] : 0u;
}

// The colour that shows exactly the given channels (0..7).
constexpr std::int32_t ColorOfChannels(unsigned bits) {
  constexpr std::int32_t kColors[] = {COL::NONE, COL::RED,     COL::GREEN, COL::YELLOW,
                                      COL::BLUE, COL::MAGENTA, COL::CYAN,  COL::WHITE};
  return kColors[bits & 7u];
}

}  // namespace board
