// The title's drawings: the old town under the night sky, the moon, and the cat on the link to the maker's games.
#include "scenes/art/TitleArt.h"
#include "scenes/art/Palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenes/art/Paint.h"

namespace scenes::art {

namespace {

constexpr Color kFarHouses = Color::Hex(0x1a2257);
constexpr Color kNearHouses = Color::Hex(0x0a0e2a);
constexpr Color kRoofEdge = Color::Hex(0x2c3680);
constexpr Color kWindowDim = Color::Hex(0xf0a860);

// Fills a polygon, painting only inside its bounds.
void FillPolygon(Pixmap& px, const std::vector<Vec2>& points, Color color) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec2 p : points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // The box is a little larger than the bounds so that the soft edge is not cut off; Layer clamps
  // it to the pixmap.
  Layer(
      px, [&](Vec2 p) { return Polygon(p, points); }, [color](Vec2) { return color; }, static_cast<int>(x0) - 1,
      static_cast<int>(y0) - 1, static_cast<int>(x1) + 2, static_cast<int>(y1) + 2, Inside::Exact);
}

void FillRect(Pixmap& px, float x0, float y0, float x1, float y1, Color color) {
  FillPolygon(px, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color);
}

// A house: walls and a roof whose eaves sweep up a little at the ends, as the old town's do.
void House(Pixmap& px, Scatter& dice, float x, float width, float wall, Color body, bool lit) {
  const float ground = static_cast<float>(px.height());
  const float top = ground - wall;
  const float roof = width * dice.Range(0.28f, 0.42f);
  const float eave = width * 0.12f;
  FillRect(px, x, top, x + width, ground, body);
  std::vector<Vec2> r;
  constexpr int kSteps = 8;
  // The power keeps the slope shallow at the eave (t = 0) and steepens it towards the ridge (t =
  // 1), which gives the swept roof.
  auto slope = [&](float t) { return top + 6 - roof * std::pow(t, 1.5f); };
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    r.push_back({x - eave + (width / 2 + eave) * t, slope(t)});
  }
  // Starts one step below the ridge, because the first loop has already added that point.
  for (int i = kSteps - 1; i >= 0; --i) {
    const float t = static_cast<float>(i) / kSteps;
    r.push_back({x + width + eave - (width / 2 + eave) * t, slope(t)});
  }
  // These two points close the outline 8 pixels under the eaves and 4 pixels in, giving the roof
  // edge its thickness.
  r.push_back({x + width + eave - 4, top + 14});
  r.push_back({x - eave + 4, top + 14});
  FillPolygon(px, r, body);
  FillRect(px, x - eave + 6, top + 6, x + width + eave - 6, top + 10, kRoofEdge.WithAlpha(0.55f));
  // An unlit house stops here having drawn a single number from the dice, so changing whether a
  // house is lit shifts every house after it.
  if (!lit) return;
  // At least one column, or the pitch would divide by zero for a house narrower than 46 pixels. A
  // width of 100 gives two columns 50 pixels apart.
  const int columns = std::max(1, static_cast<int>(width / 46));
  const float pitch = width / columns;
  // A row is added only while its 22-pixel windows end more than 8 pixels above the ground. A wall
  // of 100 gets one row: the first ends at 50, under the limit of 92, the second would end at 94.
  for (int row = 0; top + 28 + row * 44 + 22 < ground - 8; ++row)
    for (int c = 0; c < columns; ++c) {
      if (dice.Next() < 0.45f) continue;
      const float wx = x + pitch * c + pitch / 2 - 9, wy = top + 28 + row * 44;
      const Color glow = dice.Next() < 0.5f ? palette::kSpark : kWindowDim;
      // The faint halo reaches 5 pixels past the window on each side and goes down first, so the
      // pane stays bright on top.
      FillRect(px, wx - 5, wy - 5, wx + 23, wy + 27, glow.WithAlpha(0.12f));
      FillRect(px, wx, wy, wx + 18, wy + 22, glow.WithAlpha(dice.Range(0.7f, 0.95f)));
    }
}

// A pagoda of three tiers against the sky.
void Pagoda(Pixmap& px, float cx, float base, Color body) {
  const float ground = static_cast<float>(px.height());
  FillRect(px, cx - 40, ground - base, cx + 40, ground, body);
  // y is the foot of the current tier's roof and climbs 84 pixels a tier, while the roof's half
  // width shrinks from 120 to 98 to 76.
  float y = ground - base;
  for (int tier = 0; tier < 3; ++tier) {
    const float w = 120 - tier * 22.0f, h = 54;
    FillPolygon(px,
                {{cx - w, y + 4},
                 {cx - w * 0.55f, y - h * 0.6f},
                 {cx, y - h},
                 {cx + w * 0.55f, y - h * 0.6f},
                 {cx + w, y + 4},
                 {cx + w - 10, y + 10},
                 {cx - w + 10, y + 10}},
                body);
    FillRect(px, cx - w * 0.45f, y - h - 30, cx + w * 0.45f, y - h + 2, body);
    // The window starts 2 pixels below the underside of the next tier's roof, which is painted
    // later and would otherwise cover it.
    FillRect(px, cx - 8, y - h - 18, cx + 8, y - h - 4, palette::kSpark.WithAlpha(0.8f));
    y -= h + 30;
  }
  FillRect(px, cx - 3, y - 70, cx + 3, y + 4, body);
}

// Two rows of houses, the far one paler with a pagoda among it, the near one low with warm windows.
void DrawTown(Pixmap& px) {
  // The fixed seed gives the same town on every drawing. Both rows share the sequence, so an
  // added, removed or reordered draw changes all that follows it.
  Scatter dice(20240811u);
  const float w = static_cast<float>(px.width());
  // Starting left of the picture lets the first house run in from beyond the edge instead of
  // leaving a gap there.
  for (float x = -40; x < w;) {
    const float width = dice.Range(90, 170);
    const bool lit = dice.Next() < 0.5f;
    const float wall = dice.Range(150, 250);
    House(px, dice, x, width, wall, kFarHouses, lit);
    x += width + dice.Range(10, 40);
  }
  // Painted between the two rows, so that the near houses can overlap its foot.
  Pagoda(px, w * 0.78f, 150, kFarHouses);
  for (float x = -60; x < w;) {
    const float width = dice.Range(110, 200);
    House(px, dice, x, width, dice.Range(70, 130), kNearHouses, true);
    x += width + dice.Range(20, 60);
  }
}

// The full moon: a cream disc with soft grey seas.
void DrawMoon(Pixmap& px) {
  const Vec2 c{px.width() / 2.0f, px.height() / 2.0f};
  const float r = px.width() / 2.0f - 2;
  struct Sea {
    Vec2 at;
    float radius;
  };
  // Positions and sizes are in moon radii from the centre, with y down. The three do not overlap,
  // so a pixel is darkened by one sea at most.
  const Sea seas[] = {{{-0.3f, -0.2f}, 0.28f}, {{0.25f, 0.1f}, 0.2f}, {{-0.05f, 0.4f}, 0.16f}};
  Layer(
      px, [&](Vec2 p) { return Circle(p, c, r); },
      [&](Vec2 p) {
        float shade = 1;
        for (const Sea& s : seas) {
          // k is 1 at the sea's rim. Up to 0.6 the sea darkens by its full 9 percent, then it
          // fades out to nothing at the rim.
          const float k = Length(p - c - s.at * r) / (s.radius * r);
          shade -= 0.09f * (1 - engine::art::SmoothStep(0.6f, 1.0f, k));
        }
        const Color moon = Color::Hex(0xfff4d6);
        return Color{moon.r * shade, moon.g * shade, moon.b * shade, 1};
      });
}

// A round cat face in cream with a warm outline: the maker's games.
void DrawCat(Pixmap& px) {
  const float s = px.width() / 128.0f;
  const Color outline = palette::kOutline, face = palette::kText, ink = palette::kPanel;
  for (float dir : {-1.0f, 1.0f})
    FillPolygon(px, {{64 + dir * 20 * s, 44 * s}, {64 + dir * 50 * s, 14 * s}, {64 + dir * 54 * s, 60 * s}}, outline);
  const Vec2 c{64 * s, 72 * s};
  auto head = [&](Vec2 p) { return Box(p, c, {50 * s, 42 * s}, 40 * s); };
  Fill(px, head, outline);
  // Adding to a distance shrinks the shape, so the same head drawn 5 units smaller leaves a ring
  // of the outline colour.
  Fill(
      px, [&](Vec2 p) { return head(p) + 5 * s; }, face);
  for (float dir : {-1.0f, 1.0f}) {
    const Vec2 eye{64 + dir * 20 * s, 70 * s};
    Fill(
        px,
        [&](Vec2 p) {
          return Ellipse(p, eye, {5 * s, 7 * s});
        },
        ink);
    Fill(
        px,
        [&](Vec2 p) {
          // The whisker starts on the face and ends 56 from the middle, 6 beyond the head's half
          // width of 50.
          return Capsule(p, {64 + dir * 34 * s, 87 * s}, {64 + dir * 56 * s, 85 * s}, 1.3f * s);
        },
        ink.WithAlpha(0.6f));
  }
  FillPolygon(px, {{58 * s, 82 * s}, {70 * s, 82 * s}, {64 * s, 89 * s}}, Color::Hex(0xf39aa8));
}

}  // namespace

void AddTitleArt(engine::art::ArtLibrary& art) {
  // The town's id stands for all three drawings, which are registered together; one added here
  // belongs after this check too.
  if (art.Find(kTitleTown)) return;
  art.Register(kTitleTown, {.width = 1920, .height = 440, .draw = DrawTown, .cacheVersion = 1});
  art.Register(kMoon, {256, 256, 0, 1, DrawMoon});
  art.Register(kCat, {128, 128, 0, 1, DrawCat});
}

}  // namespace scenes::art
