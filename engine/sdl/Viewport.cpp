/*
 * Centres a 16:9 view in a window and converts points between canvas and pixels, flipping y.
 */
#include "engine/sdl/Viewport.h"

#include <cmath>

namespace engine::sdl {

PixelRect FitView(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  // Pillarbox when the area is wider than 16:9, letterbox when it is taller.
  if (static_cast<long>(w) * 9 > static_cast<long>(h) * 16) {
    // For 2000 x 900, 18000 > 14400, so the view is 1600 wide and starts at x = 200.
    const float width = std::round(h * 16.0f / 9.0f);
    return {std::floor((w - width) / 2), 0, width, static_cast<float>(h)};
  }
  const float height = std::round(w * 9.0f / 16.0f);
  return {0, std::floor((h - height) / 2), static_cast<float>(w), height};
}

Vec2 CanvasMapping::ToPixels(Vec2 c) const {
  const float s = scale();
  return {view_.x + (c.x + kCanvasWidth / 2) * s, view_.y + (kCanvasHeight / 2 - c.y) * s};
}

Vec2 CanvasMapping::ToCanvas(Vec2 p) const {
  const float s = scale();
  // An empty view has scale 0, which cannot be divided by.
  if (s <= 0) return {};
  return {(p.x - view_.x) / s - kCanvasWidth / 2, kCanvasHeight / 2 - (p.y - view_.y) / s};
}

}  // namespace engine::sdl
