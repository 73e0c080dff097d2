// A layer passes over tiles far outside its shape and covers tiles far inside it whole; the pixels it paints must
// be exactly those of a plain pass that looks at every pixel.
#include <gtest/gtest.h>

#include "scenes/art/Paint.h"

namespace {

using namespace scenes::art;

// Colour and alpha vary over the picture, with alpha rising from about 0.5 at the left to 1 at the
// right, so a pixel blended twice, missed or misplaced is likely to show.
Pixmap Backdrop(int w, int h) {
  Pixmap px(w, h);
  px.Paint([&](Vec2 p) { return Color{p.x / w, 0.3f, p.y / h, 0.5f + 0.5f * p.x / w}; });
  return px;
}

// The reference pass. It has to stay free of tile shortcuts, or both sides of the comparison could
// share the same mistake.
void PixelByPixel(Pixmap& px, const Shape& shape, const Shader& shader) {
  for (int y = 0; y < px.height(); ++y)
    for (int x = 0; x < px.width(); ++x) {
      // The shape is asked at the pixel's centre; Layer has to sample at the same points for the
      // results to match exactly.
      const Vec2 p{x + 0.5f, y + 0.5f};
      const float cover = engine::art::Coverage(shape(p));
      if (cover <= 0) continue;
      const Color c = shader(p);
      // Coverage scales the shader's own alpha: 0.6 at half coverage blends as 0.3.
      px.Blend(x, y, c.WithAlpha(c.a * cover));
    }
}

TEST(Layer, PaintsTheSamePixelsAsAPassOverEveryPixel) {
  // The shapes below hold these two polygons by reference, so they must live as long as the table.
  const std::vector<Vec2> triangle{{3, 40}, {58, 2}, {30, 44}};
  const std::vector<Vec2> rectangle{{2, 3}, {59, 3}, {59, 43}, {2, 43}};
  const struct {
    const char* name;
    Shape shape;
    // Says whether the depth inside the shape is a true distance. The wavy horizon's is not: it
    // measures straight down, and where the wave's slope reaches 4 × 0.3 = 1.2 the nearest edge is
    // only about 0.64 of that away.
    Inside inside;
  } shapes[] = {
      {"dot on a tile corner",
       [](Vec2 p) {
         // Four tiles meet at (8, 8). Their centres are about 5.7 away and so read about 4.2
         // outside the dot, yet the dot reaches into all four, so a tile may not be skipped merely
         // because its centre is outside.
         return Circle(p, {8, 8}, 1.5f);
       },
       Inside::Exact},
      {"disc wider than tiles",
       [](Vec2 p) {
         return Circle(p, {30, 22}, 19);
       },
       Inside::Exact},
      {"thin diagonal stroke",
       [](Vec2 p) {
         return Capsule(p, {1, 44}, {60, 1}, 0.8f);
       },
       Inside::Exact},
      {"triangle", [&](Vec2 p) { return Polygon(p, triangle); }, Inside::Exact},
      {"rectangle drawn as a polygon", [&](Vec2 p) { return Polygon(p, rectangle); }, Inside::Exact},
      {"long flat ellipse",
       [](Vec2 p) {
         return Ellipse(p, {30, 20}, {29, 2.5f});
       },
       Inside::Estimated},
      {"ring",
       [](Vec2 p) {
         // The band is 6 wide, narrower than a tile, around a hole that must stay unpainted.
         return Subtract(Circle(p, {31, 23}, 18), Circle(p, {31, 23}, 12));
       },
       Inside::Exact},
      {"box at the edge",
       [](Vec2 p) {
         return Box(p, {58, 40}, {9, 7}, 2);
       },
       Inside::Exact},
      {"box filling most tiles",
       [](Vec2 p) {
         return Box(p, {30, 22}, {27, 19}, 3);
       },
       Inside::Exact},
      {"wavy horizon", [](Vec2 p) { return p.y - (24 + 4 * std::sin(p.x * 0.3f)); }, Inside::Estimated},
  };
  const Shader opaque = [](Vec2) { return Color::Hex(0xffd27a); };
  // Alpha runs from about 0.2 to 0.8, so the backdrop shows through even where the shape covers a
  // pixel fully.
  const Shader glow = [](Vec2 p) { return Color{1, 0.9f, 0.6f, 0.2f + p.x / 100}; };
  for (const auto& s : shapes)
    for (const Shader* shader : {&opaque, &glow}) {
      SCOPED_TRACE(s.name);
      Pixmap tiled = Backdrop(61, 45), plain = Backdrop(61, 45);  // sizes that leave partial tiles
      Layer(tiled, s.shape, *shader, 0, 0, tiled.width(), tiled.height(), s.inside);
      PixelByPixel(plain, s.shape, *shader);
      int differing = 0;
      for (size_t i = 0; i < tiled.pixels().size(); ++i) {
        const auto a = tiled.pixels()[i], b = plain.pixels()[i];
        // Adds one for a pixel with any differing channel, so a mismatch gives one count per shape
        // and shader, not a failure for each pixel.
        differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
      }
      EXPECT_EQ(differing, 0);
    }
}

TEST(Layer, AsksAnExactDistanceOnlyAtTheCentreOfTilesFarInsideIt) {
  const auto asked = [](Inside inside) {
    int calls = 0;
    Pixmap px(64, 64);
    Layer(
        px,
        [&](Vec2 p) {
          // The comma operator counts the call and then returns the distance.
          return ++calls, Box(p, {32, 32}, {30, 30}, 0);
        },
        [](Vec2) { return Color::Hex(0xffffff); }, 0, 0, 64, 64, inside);
    return calls;
  };
  // Of the 8×8 tiles, the 4×4 in the middle lie far inside: each is asked at its centre, not at its 64 pixels.
  EXPECT_EQ(asked(Inside::Estimated) - asked(Inside::Exact), 16 * 64);
}

}  // namespace
