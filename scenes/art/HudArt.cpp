// The heads-up display's drawings: the model board's window frame, the speech bubble, the colour buttons and
// their highlight, the launch button, the none-left cloud and the icons (thick rounded strokes in cream).
#include <algorithm>
#include <cmath>

#include "scenes/art/GameArt.h"
#include "scenes/art/Paint.h"
#include "scenes/art/Palette.h"

namespace scenes::art {

namespace {

using engine::art::Coverage;
using engine::art::SmoothStep;

constexpr float kDensity = 2;  // drawn at twice the reference canvas

// An outline-only board: the world shows through its middle.
void DrawFrame(Pixmap& px) {
  const Vec2 c = px.centre();
  const Vec2 half{c.x - 1, c.y - 1};
  px.Paint([&](Vec2 p) {
    const float d = Box(p, c, half, 32);
    const float ring = Coverage(d) * (1 - Coverage(d + 6));
    const float glow = (1 - Coverage(d + 6)) * Coverage(d) + Coverage(d + 6) * 0.18f * (1 - SmoothStep(0, 18, -d - 6));
    return engine::Lerp(palette::kOutline.WithAlpha(glow), palette::kOutline, ring);
  });
}

// The plate under the small guide, drawn at the plate's own shape: navy with a warm rim.
void DrawPlate(Pixmap& px) {
  const Vec2 c = px.centre();
  const Vec2 half{c.x - 2, c.y - 2};
  px.Paint([&](Vec2 p) {
    const float d = Box(p, c, half, 28);
    const Color fill = engine::Lerp(Color::Hex(0x1b2350), palette::kPanel, SmoothStep(0, px.height(), p.y));
    return engine::Lerp(palette::kOutline, fill, Coverage(d + 5)).WithAlpha(Coverage(d) * 0.96f);
  });
}

// A cream bubble with a short tail at the lower right, towards the thrower below it.
void DrawBubble(Pixmap& px) {
  const float w = px.width(), h = px.height();
  const Vec2 c{w / 2, h * 0.44f};
  const Vec2 half{w / 2 - 8, h * 0.4f};
  const std::vector<Vec2> tail{{w * 0.68f, h * 0.7f}, {w * 0.84f, h * 0.7f}, {w * 0.86f, h * 0.98f}};
  auto shape = [&](Vec2 p) { return SmoothUnion(Box(p, c, half, 56), Polygon(p, tail), 10); };
  Fill(
      px,
      [&](Vec2 p) {
        return shape(p - Vec2{0, 8});
      },
      Color{0, 0, 0, 0.25f});
  Layer(px, shape, [&](Vec2 p) {
    const float d = shape(p);
    const Color face = engine::Lerp(Color::White(), palette::kText, SmoothStep(0, h, p.y));
    return engine::Lerp(palette::kOutline, face, Coverage(d + 6));
  });
}

// A round button face in white, tinted with the seed colour; a darker lip and a glossy top.
void DrawSeedButton(Pixmap& px) {
  const Vec2 c = px.centre();
  const float r = px.width() / 2.0f - 6;
  Fill(
      px,
      [&](Vec2 p) {
        return Circle(p, c + Vec2{0, 6}, r);
      },
      Color{0, 0, 0, 0.3f});
  Layer(
      px, [&](Vec2 p) { return Circle(p, c, r); },
      [&](Vec2 p) {
        const float d = Circle(p, c, r);
        const float lip = 1 - Coverage(d + r * 0.12f);
        const float v = 0.92f - 0.22f * lip - 0.12f * SmoothStep(-r, r, p.y - c.y);
        return Color{v, v, v, 1};
      });
  Layer(
      px,
      [&](Vec2 p) {
        return Ellipse(p, c + Vec2{0, -r * 0.45f}, {r * 0.62f, r * 0.3f});
      },
      [&](Vec2 p) {
        return Color::White().WithAlpha(0.45f * (1 - SmoothStep(c.y - r * 0.75f, c.y - r * 0.15f, p.y)));
      });
}

// The highlight around the chosen colour: a glowing gold ring.
void DrawSelectRing(Pixmap& px) {
  const Vec2 c = px.centre();
  const float r = px.width() / 2.0f;
  px.Paint([&](Vec2 p) {
    const float d = Length(p - c);
    const float ring = Coverage(std::abs(d - r * 0.8f) - r * 0.045f);
    const float glow = std::exp(-std::pow((d - r * 0.8f) / (r * 0.1f), 2.0f)) * 0.6f;
    return engine::Lerp(palette::kOutline.WithAlpha(std::max(glow, ring)), palette::kFlash, ring);
  });
}

// The launch button: a round red charge with a gold rim and rays around it.
void DrawLaunchButton(Pixmap& px) {
  const Vec2 c = px.centre();
  const float r = px.width() / 2.0f * 0.8f;
  for (int i = 0; i < 12; ++i) {
    const float a = i * 0.5235988f;
    const Vec2 dir{std::cos(a), std::sin(a)};
    Fill(
        px, [&](Vec2 p) { return Capsule(p, c + dir * (r * 1.08f), c + dir * (r * 1.2f), 5); },
        palette::kOutline.WithAlpha(0.85f));
  }
  Fill(
      px,
      [&](Vec2 p) {
        return Circle(p, c + Vec2{0, 8}, r);
      },
      Color{0, 0, 0, 0.3f});
  Layer(
      px, [&](Vec2 p) { return Circle(p, c, r); },
      [&](Vec2 p) {
        const float d = Circle(p, c, r);
        const Color body = SphereShade(p, c, r * 1.1f, Color::Hex(0xf0503c));
        return engine::Lerp(palette::kOutline, body, Coverage(d + 10));
      });
}

// A small cloud that says there is none left of a colour.
void DrawNoMore(Pixmap& px) {
  const float w = px.width(), h = px.height();
  auto shape = [&](Vec2 p) {
    float d = Box(p, {w / 2, h * 0.45f}, {w * 0.42f, h * 0.3f}, h * 0.28f);
    d = SmoothUnion(d, Circle(p, {w * 0.36f, h * 0.24f}, h * 0.2f), 12);
    d = SmoothUnion(d, Circle(p, {w * 0.62f, h * 0.22f}, h * 0.22f), 12);
    return SmoothUnion(d, Polygon(p, {{w * 0.42f, h * 0.7f}, {w * 0.56f, h * 0.7f}, {w * 0.47f, h * 0.95f}}), 6);
  };
  Layer(px, shape, [&](Vec2 p) { return engine::Lerp(palette::kRed, palette::kText, Coverage(shape(p) + 5)); });
}

// Icons: cream strokes on transparency, drawn in a 128 box.
using Strokes = std::function<float(Vec2)>;

void DrawIcon(Pixmap& px, const Strokes& shape) {
  Fill(
      px,
      [&](Vec2 p) {
        return shape(p - Vec2{0, 3});
      },
      Color{0, 0, 0, 0.3f});
  Fill(px, shape, palette::kText);
}

float HelpIcon(Vec2 p) {
  const float hook = Arc(p, {64, 48}, 22, 3.3f, 7.0f, 14);
  const float stem = Capsule(p, {64, 70}, {64, 78}, 7);
  return Union(Union(hook, stem), Circle(p, {64, 100}, 8));
}

float EyeIcon(Vec2 p) {
  const float lids = Union(Arc(p, {64, 104}, 62, 4.0f, 5.42f, 10), Arc(p, {64, 24}, 62, 0.86f, 2.28f, 10));
  return Union(lids, Circle(p, {64, 64}, 15));
}

float RetryIcon(Vec2 p) {
  const float loop = Arc(p, {64, 66}, 36, -2.2f, 3.3f, 14);
  return Union(loop, Polygon(p, {{20, 20}, {52, 34}, {22, 56}}) - 3);
}

float NextIcon(Vec2 p) {
  return Union(Capsule(p, {26, 64}, {96, 64}, 8),
               Union(Capsule(p, {70, 36}, {100, 64}, 8), Capsule(p, {70, 92}, {100, 64}, 8)));
}

float HomeIcon(Vec2 p) {
  const float roof = Union(Capsule(p, {20, 62}, {64, 22}, 8), Capsule(p, {64, 22}, {108, 62}, 8));
  const float walls = Subtract(Box(p, {64, 84}, {30, 24}, 6), Box(p, {64, 96}, {10, 18}, 3));
  return Union(roof, walls);
}

float ShareIcon(Vec2 p) {
  const float dots = Union(Circle(p, {34, 64}, 14), Union(Circle(p, {94, 32}, 14), Circle(p, {94, 96}, 14)));
  return Union(dots, Union(Capsule(p, {34, 64}, {94, 32}, 6), Capsule(p, {34, 64}, {94, 96}, 6)));
}

// A light bulb: the glass, its neck and two bands of the cap.
float HintIcon(Vec2 p) {
  const float glass = std::abs(Circle(p, {64, 50}, 30)) - 7;
  const float neck = Union(Capsule(p, {50, 78}, {54, 88}, 7), Capsule(p, {78, 78}, {74, 88}, 7));
  const float cap = Union(Capsule(p, {50, 96}, {78, 96}, 6), Capsule(p, {54, 110}, {74, 110}, 6));
  return Union(Union(glass, neck), cap);
}

engine::art::ArtSpec Ui(int w, int h, std::function<void(Pixmap&)> draw, float border = 0, uint32_t cacheVersion = 0) {
  return {w, h, border, kDensity, std::move(draw), cacheVersion};
}

}  // namespace

void AddHudArt(engine::art::ArtLibrary& art) {
  art.Register(kFrame, Ui(128, 128, DrawFrame, 48));
  art.Register(kBubble, Ui(960, 400, DrawBubble, 0, 1));
  art.Register(kGuidePlate, {345, 300, 0, 1, DrawPlate});
  art.Register(kSeedButton, Ui(256, 256, DrawSeedButton));
  art.Register(kSelectRing, Ui(320, 320, DrawSelectRing));
  art.Register(kLaunchButton, Ui(400, 400, DrawLaunchButton, 0, 1));
  art.Register(kNoMore, Ui(320, 220, DrawNoMore));
  const std::pair<const char*, Strokes> icons[] = {{kIconHelp, HelpIcon},   {kIconEye, EyeIcon},
                                                   {kIconRetry, RetryIcon}, {kIconNext, NextIcon},
                                                   {kIconHome, HomeIcon},   {kIconShare, ShareIcon},
                                                   {kIconHint, HintIcon}};
  for (const auto& [id, strokes] : icons)
    art.Register(id, Ui(128, 128, [shape = strokes](Pixmap& px) { DrawIcon(px, shape); }));
}

}  // namespace scenes::art
