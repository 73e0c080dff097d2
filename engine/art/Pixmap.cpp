/*
 * Fills a pixmap from a shading function, row by row, and supplies the distance and easing
 * functions such shaders can build on.
 */
#include "engine/art/Pixmap.h"

#include <algorithm>
#include <cmath>

namespace engine::art {

Pixmap::Pixmap(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Pixmap::Paint(const std::function<Color(Vec2)>& shade) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) at(x, y) = ToRgba8(shade({x + 0.5f, y + 0.5f}));
}

float HexagonDistance(Vec2 p, float radius) {
  // Distance to a hexagon with flat top and bottom at +-inradius, evaluated with x and y swapped.
  constexpr float kx = -0.866025404f, ky = 0.5f, kz = 0.577350269f;
  const float inradius = radius * 0.866025404f;
  float x = std::abs(p.y), y = std::abs(p.x);
  // Points on the far side of this mirror line are reflected, so that one edge stands for all six.
  const float d = 2.0f * std::min(kx * x + ky * y, 0.0f);
  x -= d * kx;
  y -= d * ky;
  // Takes away the nearest point of that edge, whose half length is radius / 2: for radius 10 it
  // runs from -5 to 5 at height 8.66.
  x -= std::clamp(x, -kz * inradius, kz * inradius);
  y -= inradius;
  return std::sqrt(x * x + y * y) * (y < 0 ? -1.0f : 1.0f);
}

float RoundedRectDistance(Vec2 p, Vec2 halfSize, float radius) {
  // Measures to a box shrunk by the radius, then takes the radius off: with half size 10x6 and
  // radius 2, the point (10, 0) gives 2 + 0 - 2 = 0.
  const float qx = std::abs(p.x) - halfSize.x + radius, qy = std::abs(p.y) - halfSize.y + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SmoothStep(float edge0, float edge1, float x) {
  // The edges must differ, as their difference is the divisor.
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace engine::art
