// Drawing helpers for the game's procedural art: signed distances of simple shapes (negative inside, in drawing
// pixels, y down) and layers painted over a pixmap through a shape.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/art/Pixmap.h"

namespace scenes::art {

using engine::Color;
using engine::Vec2;
using engine::art::Pixmap;

using Shape = std::function<float(Vec2)>;
using Shader = std::function<Color(Vec2)>;

float Length(Vec2 v);
float Dot(Vec2 a, Vec2 b);

float Circle(Vec2 p, Vec2 centre, float radius);
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii);
// A stroke from a to b with round ends.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
// A round-cornered box given by its centre and half size.
float Box(Vec2 p, Vec2 centre, Vec2 half, float radius);
// A closed polygon (any winding), exact distance.
float Polygon(Vec2 p, const std::vector<Vec2>& points);
// An arc of a circle of `radius` between the angles (radians, 0 to the right, growing downwards), stroked.
float Arc(Vec2 p, Vec2 centre, float radius, float from, float to, float width);

float Union(float a, float b);
float Subtract(float a, float b);  // a without b
float Intersect(float a, float b);
// Union that blends the two shapes over `k` pixels.
float SmoothUnion(float a, float b, float k);

// How far a shape's value holds inside it: an exact distance (a polygon, a circle, a box) lets a layer cover the
// tiles far inside it whole; an estimate (an ellipse) can overstate the depth, so each pixel is asked.
enum class Inside { Estimated, Exact };

// Paints `shader` over the pixmap where `shape` covers it, within the box [x0, x1) x [y0, y1). The shape and
// the shader are any callables (a distance and a colour of a pixel's centre), called inline pixel by pixel.
template <class ShapeFn, class ShaderFn>
void Layer(Pixmap& px, const ShapeFn& shape, const ShaderFn& shader, int x0, int y0, int x1, int y1,
           Inside inside = Inside::Estimated) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, px.width());
  y1 = std::min(y1, px.height());
  // Tiles whose centre lies far outside the shape are passed over without a look at their pixels: a shape is a
  // distance, so it grows by at most about one pixel a pixel (twice that is allowed for the estimates). Of an
  // exact distance, the tiles whose centre lies as far inside are covered whole without asking each pixel.
  constexpr int kTile = 8;
  constexpr float kFar = 0.5f + 2 * 1.41422f * (kTile - 1) / 2;
  for (int ty = y0; ty < y1; ty += kTile)
    for (int tx = x0; tx < x1; tx += kTile) {
      const int ex = std::min(tx + kTile, x1), ey = std::min(ty + kTile, y1);
      const float centre = ex - tx == kTile && ey - ty == kTile ? shape(Vec2{tx + kTile / 2.0f, ty + kTile / 2.0f}) : 0;
      if (centre > kFar) continue;
      const bool covered = inside == Inside::Exact && centre < -kFar;
      for (int y = ty; y < ey; ++y)
        for (int x = tx; x < ex; ++x) {
          const Vec2 p{x + 0.5f, y + 0.5f};
          const float cover = covered ? 1 : engine::art::Coverage(shape(p));
          if (cover <= 0) continue;
          const Color c = shader(p);
          px.Blend(x, y, c.WithAlpha(c.a * cover));
        }
    }
}

template <class ShapeFn, class ShaderFn>
void Layer(Pixmap& px, const ShapeFn& shape, const ShaderFn& shader) {
  Layer(px, shape, shader, 0, 0, px.width(), px.height());
}

template <class ShapeFn>
void Fill(Pixmap& px, const ShapeFn& shape, Color color) {
  Layer(px, shape, [color](Vec2) { return color; });
}

// A sphere of the colour lit from the upper left, with a soft highlight.
Color SphereShade(Vec2 p, Vec2 centre, float radius, Color base);

// Deterministic pseudo-random numbers for scattered detail.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();  // 0..1
  float Range(float a, float b) { return a + (b - a) * Next(); }

 private:
  uint32_t state_;
};

}  // namespace scenes::art
