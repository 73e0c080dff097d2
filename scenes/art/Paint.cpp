/*
 * Computes signed distances from a point to simple shapes, combines such distances, shades a
 * sphere and draws repeatable pseudo-random numbers. The distance functions keep no state and
 * return a value below zero inside the shape, which is what the painting loop turns into coverage
 * per pixel. Combinators take distances already computed for the same point, so shapes nest
 * freely. Only the random generator changes between calls.
 */
#include "scenes/art/Paint.h"

#include <algorithm>
#include <cmath>

namespace scenes::art {

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float Circle(Vec2 p, Vec2 centre, float radius) { return Length(p - centre) - radius; }

float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
  // A first-order estimate, good enough at the sizes drawn here.
  const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
  const float k = Length(q);
  // The formula below gives 0 at the exact centre, which would read as the edge, so the depth is
  // returned directly.
  if (k == 0) return -std::min(radii.x, radii.y);
  const Vec2 g{q.x / radii.x, q.y / radii.y};
  return (k - 1) * k / std::max(Length(g), 1e-6f);
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return Length(pa - ba * h) - radius;
}

float Box(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  return engine::art::RoundedRectDistance(p - centre, half, radius);
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  const size_t n = v.size();
  if (n < 3) return 1e9f;
  float d = Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-6f), 0.0f, 1.0f);
    d = std::min(d, Dot(b, b));
    // The half-open test on y counts a vertex level with the point once, and every edge crossed
    // flips the sign.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Arc(Vec2 p, Vec2 centre, float radius, float from, float to, float width) {
  const Vec2 q = p - centre;
  float a = std::atan2(q.y, q.x);
  const float mid = (from + to) / 2, half = (to - from) / 2;
  // The remainder lies within half a turn either way, so an arc may cross the seam of atan2: from
  // 3 to 3.6, an angle of -3 is about -0.02 from the middle.
  float delta = std::remainder(a - mid, 6.2831853f);
  if (std::abs(delta) <= half) return std::abs(Length(q) - radius) - width / 2;
  const float end = mid + (delta > 0 ? half : -half);
  const Vec2 tip = centre + Vec2{std::cos(end), std::sin(end)} * radius;
  return Length(p - tip) - width / 2;
}

float Union(float a, float b) { return std::min(a, b); }
float Subtract(float a, float b) { return std::max(a, -b); }
float Intersect(float a, float b) { return std::max(a, b); }
float SmoothUnion(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1 - h);
}

Color SphereShade(Vec2 p, Vec2 centre, float radius, Color base) {
  const Vec2 q = (p - centre) * (1 / radius);
  const float z = std::sqrt(std::max(0.0f, 1 - Dot(q, q)));
  const float light = std::clamp(0.55f * (-0.5f * q.x - 0.6f * q.y + 0.62f * z) + 0.55f, 0.0f, 1.0f);
  const Vec2 h = q - Vec2{-0.35f, -0.4f};
  const float highlight = std::pow(std::max(0.0f, 1 - Length(h) * 2.6f), 2.0f);
  Color c{base.r * light, base.g * light, base.b * light, base.a};
  return engine::Lerp(c, Color{1, 1, 1, base.a}, highlight * 0.85f);
}

float Scatter::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Keeps 24 bits, which a float holds exactly, so the result never rounds up to 1.
  return (state_ & 0xffffff) / static_cast<float>(0x1000000);
}

}  // namespace scenes::art
