// The field's drawings: the cell's glassy hexagon, the dark well under it, the rim over it, the goal marker,
// the seeds and the gunpowder ball.
#include <algorithm>
#include <cmath>

#include "scenes/art/GameArt.h"
#include "scenes/art/Paint.h"
#include "scenes/art/Palette.h"

namespace scenes::art {

namespace {

using engine::art::HexagonDistance;
using engine::art::SmoothStep;

constexpr int kHexHeight = 128;
const int kHexWidth = static_cast<int>(std::lround(kHexHeight * 0.866025404f));

float Radius(const Pixmap& px) { return px.height() / 2.0f - 0.5f; }

// A white glass hexagon, slightly inside its box, brighter at the top left and with a soft inner bevel; a faint
// halo fills the rest of the box, so a cell swelling in its burst reads as light.
void DrawGem(Pixmap& px) {
  const Vec2 c = px.centre();
  const float r = Radius(px) * 0.9f;
  const float margin = Radius(px) - r;
  px.Paint([&](Vec2 p) {
    const float d = HexagonDistance(p - c, r);
    if (d > 1) {
      const float halo = std::max(0.0f, 1 - d / margin);
      return Color{1, 1, 1, 0.35f * halo * halo};
    }
    const float rim = 1 - std::clamp(-d / (r * 0.2f), 0.0f, 1.0f);
    const Vec2 q = (p - c) * (1 / r);
    const float light = 0.84f + 0.12f * std::clamp(-0.6f * q.x - 0.8f * q.y, -1.0f, 1.0f);
    const float sheen = 0.1f * std::pow(std::max(0.0f, 1 - Length(q - Vec2{-0.3f, -0.45f}) * 1.6f), 2.0f);
    const float v = std::clamp(light + sheen - 0.1f * rim * rim, 0.0f, 1.0f);
    return Color{v, v, v, engine::art::Coverage(d)};
  });
}

// The dark socket every cell sits in; neighbouring wells touch and read as one board.
void DrawWell(Pixmap& px) {
  const Vec2 c = px.centre();
  const float r = Radius(px);
  const Color deep = Color::Hex(0x0f1433), face = Color::Hex(0x1a2252), edge = Color::Hex(0x34408a);
  px.Paint([&](Vec2 p) {
    const float d = HexagonDistance(p - c, r);
    if (d > 1) return Color::Clear();
    const float t = SmoothStep(-r * 0.9f, 0, d);
    Color body = engine::Lerp(deep, face, t);
    body = engine::Lerp(body, edge, SmoothStep(-r * 0.1f, -r * 0.02f, d) * (1 - SmoothStep(-1.5f, 0, d)));
    return body.WithAlpha(engine::art::Coverage(d) * 0.96f);
  });
}

// A thin warm rim at the edge of the gem.
void DrawRim(Pixmap& px) {
  const Vec2 c = px.centre();
  const float r = Radius(px) * 0.9f, width = r * 0.07f;
  const Color warm = palette::kOutline;
  px.Paint([&](Vec2 p) {
    const float d = HexagonDistance(p - c, r);
    const float ring = engine::art::Coverage(d) * (1 - engine::art::Coverage(d + width));
    return warm.WithAlpha(ring * 0.45f);
  });
}

// The goal marker: a soft hexagonal dot in the middle of the cell and a faint ring around it.
void DrawGoal(Pixmap& px) {
  const Vec2 c = px.centre();
  const float r = Radius(px);
  px.Paint([&](Vec2 p) {
    const float dot = HexagonDistance(p - c, r * 0.34f);
    const float ring = std::abs(HexagonDistance(p - c, r * 0.74f)) - r * 0.03f;
    const float a = std::max(engine::art::Coverage(dot * 0.7f), 0.22f * engine::art::Coverage(ring));
    const float v = 0.85f + 0.15f * SmoothStep(r * 0.36f, -r * 0.36f, p.y - c.y);
    return Color{v, v, v, a};
  });
}

// A round charge of gunpowder, white so the tint gives its colour.
void DrawSeed(Pixmap& px) {
  const Vec2 c = px.centre();
  const float r = px.width() * 0.4f;
  Fill(
      px,
      [&](Vec2 p) {
        return Circle(p, c + Vec2{0, r * 0.12f}, r * 1.02f);
      },
      Color{0, 0, 0, 0.25f});
  Layer(
      px, [&](Vec2 p) { return Circle(p, c, r); }, [&](Vec2 p) { return SphereShade(p, c, r, Color::White()); });
  // The paper twist on top.
  Layer(
      px,
      [&](Vec2 p) {
        return Ellipse(p, c + Vec2{0, -r * 0.95f}, {r * 0.22f, r * 0.14f});
      },
      [](Vec2) {
        return Color{0.92f, 0.92f, 0.92f, 1};
      });
}

// The held ball: a larger charge wrapped in paper with a short fuse.
void DrawBomb(Pixmap& px) {
  const float w = px.width();
  const Vec2 c{w / 2, w * 0.56f};
  const float r = w * 0.36f;
  Layer(
      px, [&](Vec2 p) { return Circle(p, c, r); },
      [&](Vec2 p) {
        Color base = SphereShade(p, c, r, Color::White());
        // Paper seams: two faint bands around the ball.
        const float band = std::abs(std::sin((p.x - c.x + (p.y - c.y) * 0.5f) / r * 3.2f));
        const float seam = (1 - SmoothStep(0.0f, 0.12f, band)) * 0.12f;
        return Color{base.r - seam, base.g - seam, base.b - seam, 1};
      });
  Fill(
      px,
      [&](Vec2 p) {
        return Box(p, c + Vec2{0, -r * 1.02f}, {r * 0.2f, r * 0.12f}, r * 0.05f);
      },
      Color{0.8f, 0.8f, 0.8f, 1});
  Fill(
      px,
      [&](Vec2 p) {
        return Capsule(p, c + Vec2{0, -r * 1.1f}, c + Vec2{r * 0.3f, -r * 1.45f}, r * 0.05f);
      },
      Color{0.55f, 0.5f, 0.45f, 1});
}

// A hint's mark: a white ring with a faint fill and four ticks round it, tinted with the seed's colour.
void DrawHintMarker(Pixmap& px) {
  const Vec2 c = px.centre();
  const float r = px.width() * 0.3f;
  Fill(px, [&](Vec2 p) { return Circle(p, c, r); }, Color{1, 1, 1, 0.35f});
  Fill(px, [&](Vec2 p) { return std::abs(Circle(p, c, r)) - r * 0.12f; }, Color::White());
  for (int i = 0; i < 4; ++i) {
    const float a = 0.785f + 1.571f * static_cast<float>(i);
    const Vec2 d{std::cos(a), std::sin(a)};
    Fill(px, [&](Vec2 p) { return Capsule(p, c + d * (r * 1.3f), c + d * (r * 1.55f), r * 0.09f); }, Color::White());
  }
}

// A hint to take a laid seed back: a cross of thick rounded strokes over the seed, cream on a dark edge so it
// reads on every seed colour.
void DrawTakeBackMark(Pixmap& px) {
  const Vec2 c = px.centre();
  const float r = px.width() * 0.3f;
  struct Stroke {
    float width;
    Color colour;
  };
  for (const Stroke& stroke : {Stroke{r * 0.26f, palette::kSkyTop}, Stroke{r * 0.15f, palette::kText}})
    for (const Vec2 d : {Vec2{1, 1}, Vec2{1, -1}})
      Fill(px, [&](Vec2 p) { return Capsule(p, c - d * (r * 0.8f), c + d * (r * 0.8f), stroke.width); }, stroke.colour);
}

// A mark of the colour aid: a white dot in a dark ring, legible on every colour of cell.
void DrawAidMark(Pixmap& px) {
  const Vec2 c = px.centre();
  const float r = px.width() * 0.46f;
  Fill(px, [&](Vec2 p) { return Circle(p, c, r); }, palette::kSkyTop);
  Fill(px, [&](Vec2 p) { return Circle(p, c, r * 0.72f); }, Color::White());
}

}  // namespace

void AddFieldArt(engine::art::ArtLibrary& art) {
  art.Register(kCell, {kHexWidth, kHexHeight, 0, 1, DrawGem});
  art.Register(kWell, {kHexWidth, kHexHeight, 0, 1, DrawWell});
  art.Register(kRim, {kHexWidth, kHexHeight, 0, 1, DrawRim});
  art.Register(kGoalMark, {kHexWidth, kHexHeight, 0, 1, DrawGoal});
  art.Register(kSeed, {96, 96, 0, 1, DrawSeed});
  art.Register(kBomb, {160, 160, 0, 1, DrawBomb});
  art.Register(kHintMarker, {96, 96, 0, 1, DrawHintMarker});
  art.Register(kTakeBackMark, {96, 96, 0, 1, DrawTakeBackMark});
  art.Register(kAidMark, {48, 48, 0, 1, DrawAidMark});
}

}  // namespace scenes::art
