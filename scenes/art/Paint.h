// Drawing helpers for the game's procedural art: signed distances of simple shapes (negative inside, in drawing
// pixels, y down) and layers painted over a pixmap through a shape.
#pragma once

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

// Paints `shader` over the pixmap where `shape` covers it, within the box [x0, x1) x [y0, y1).
void Layer(Pixmap& px, const Shape& shape, const Shader& shader, int x0, int y0, int x1, int y1,
           Inside inside = Inside::Estimated);
void Layer(Pixmap& px, const Shape& shape, const Shader& shader);
void Fill(Pixmap& px, const Shape& shape, Color color);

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
