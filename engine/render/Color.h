// RGBA colour with float channels in 0..1.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  // Channels compare exactly, without a tolerance.
  friend bool operator==(const Color&, const Color&) = default;

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static Color White() { return {1, 1, 1, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    // Each byte is divided by 255, so 0xff8000 gives 1, about 0.502 and 0. Bits above the low 24
    // are ignored.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
  // Parses "#rrggbb" or "#rrggbbaa".
  static std::optional<Color> Parse(std::string_view hex);
};

// Alpha blends like the other channels. t is not clamped, so values outside 0..1 extrapolate.
inline Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
