// An RGBA drawing surface for procedural art, with the signed-distance helpers the drawings share.
// Pixels are straight (not premultiplied) alpha, stored R, G, B, A in memory, rows top to bottom.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine::art {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Pixmap {
 public:
  Pixmap(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 centre() const { return {width_ / 2.0f, height_ / 2.0f}; }
  Rgba8& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Rgba8& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const std::vector<Rgba8>& pixels() const { return pixels_; }
  Rgba8* data() { return pixels_.data(); }

  // Sets every pixel from a function of its centre (x + 0.5, y + 0.5), y pointing down.
  void Paint(const std::function<Color(Vec2 pixelCentre)>& shade);
  // Draws a colour over one pixel (source over), ignoring pixels outside.
  void Blend(int x, int y, Color color);

 private:
  int width_, height_;
  std::vector<Rgba8> pixels_;
};

// Rounds half away from zero as std::lround does, without its library call: a float plus a half is exact in a
// double, so the cut falls where lround's does.
inline Rgba8 ToRgba8(Color c) {
  auto byte = [](float v) {
    const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    return static_cast<uint8_t>(x >= 0 ? static_cast<int>(static_cast<double>(x) + 0.5) : 0);  // NaN: 0
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Source-over of straight-alpha colours.
inline Color Over(Color top, Color bottom) {
  const float a = top.a + bottom.a * (1 - top.a);
  if (a <= 0) return Color::Clear();
  auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

inline void Pixmap::Blend(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Rgba8& p = at(x, y);
  if (color.a == 1) {  // opaque: what lies below does not show
    p = ToRgba8(color);
    return;
  }
  const Color below{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
  p = ToRgba8(Over(color, below));
}

// Signed distances in pixels from a point relative to the shape's centre: negative inside.
// A regular hexagon standing on a corner (pointy top), `radius` from the centre to a corner.
float HexagonDistance(Vec2 p, float radius);
float RoundedRectDistance(Vec2 p, Vec2 halfSize, float radius);
// How much of a pixel a shape covers at a signed distance: 1 well inside, 0 outside, smooth across one pixel.
inline float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }
float SmoothStep(float edge0, float edge1, float x);

}  // namespace engine::art
