// Screen fitting: the 16:9 view inside the window's drawable area (black bars outside it), and the mapping
// between the 1920x1080 reference canvas (origin at the centre, y up) and drawable pixels (origin top left).
#pragma once

#include "engine/core/Math.h"

namespace engine::sdl {

struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

inline constexpr float kCanvasWidth = 1920, kCanvasHeight = 1080;

// The largest 16:9 rectangle centred in the drawable area, on whole pixels.
PixelRect FitView(int drawableWidth, int drawableHeight);

class CanvasMapping {
 public:
  explicit CanvasMapping(PixelRect view = FitView(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)))
      : view_(view) {}
  const PixelRect& view() const { return view_; }
  // Drawable pixels per canvas pixel.
  float scale() const { return view_.width / kCanvasWidth; }
  Vec2 ToPixels(Vec2 canvas) const;
  Vec2 ToCanvas(Vec2 pixels) const;

 private:
  PixelRect view_;
};

}  // namespace engine::sdl
