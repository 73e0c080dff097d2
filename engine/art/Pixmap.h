// An RGBA drawing surface for procedural art, with the signed-distance helpers the drawings share.
// Pixels are straight (not premultiplied) alpha, stored R, G, B, A in memory, rows top to bottom.
#pragma once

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

Rgba8 ToRgba8(Color color);
// Source-over of straight-alpha colours.
Color Over(Color top, Color bottom);

// Signed distances in pixels from a point relative to the shape's centre: negative inside.
// A regular hexagon standing on a corner (pointy top), `radius` from the centre to a corner.
float HexagonDistance(Vec2 p, float radius);
float RoundedRectDistance(Vec2 p, Vec2 halfSize, float radius);
// How much of a pixel a shape covers at a signed distance: 1 well inside, 0 outside, smooth across one pixel.
float Coverage(float distance);
float SmoothStep(float edge0, float edge1, float x);

}  // namespace engine::art
