// The launch's drawings: the tall night over the festival town, the town and river at the bottom, the mortar,
// the rising shell, the big chrysanthemum of the result and the success seal.
#include <algorithm>
#include <cmath>

#include "scenes/art/GameArt.h"
#include "scenes/art/Paint.h"
#include "scenes/art/Palette.h"

namespace scenes::art {

namespace {

using engine::art::Coverage;
using engine::art::SmoothStep;

constexpr Color kGlow = Color::Hex(0x5a4a8a);
constexpr Color kRoof = Color::Hex(0x0a0c22);
constexpr Color kLantern = Color::Hex(0xffb45a);

// From the deep sky above the field down to the warm haze over the town.
void DrawSky(Pixmap& px) {
  const float h = px.height(), w = px.width();
  px.Paint([&](Vec2 p) {
    const float v = p.y / h;
    Color sky = engine::Lerp(palette::kSkyTop, palette::kSkyHorizon, SmoothStep(0.2f, 1.0f, v));
    const float gx = (p.x / w - 0.5f) / 0.7f, gy = (v - 1.0f) / 0.16f;
    const float glow = std::max(0.0f, 1 - (gx * gx + gy * gy));
    return engine::Lerp(sky, kGlow, glow * 0.7f);
  });
}

// Rooftops against the sky, lit windows and a row of lanterns, the river below reflecting them.
void DrawTown(Pixmap& px) {
  const float w = px.width(), h = px.height();
  const float shore = h * 0.62f;
  Scatter rng(0x70a1);
  // Far hills.
  Layer(
      px,
      [&](Vec2 p) {
        return p.y - (shore - h * 0.16f - std::sin(p.x / w * 9.0f) * h * 0.05f - std::sin(p.x / w * 23.0f) * h * 0.02f);
      },
      [&](Vec2) { return Color::Hex(0x151a40); }, 0, 0, px.width(), static_cast<int>(shore));
  // Houses with pitched roofs.
  for (float x = -20; x < w; x += rng.Range(60, 110)) {
    const float bw = rng.Range(50, 90), bh = rng.Range(h * 0.12f, h * 0.24f);
    const float top = shore - bh;
    const std::vector<Vec2> house{{x, shore}, {x, top}, {x + bw / 2, top - bw * 0.35f}, {x + bw, top}, {x + bw, shore}};
    Fill(
        px, [&](Vec2 p) { return Polygon(p, house); }, kRoof);
    const int windows = static_cast<int>(rng.Range(0, 3));
    for (int i = 0; i < windows; ++i) {
      const Vec2 c{x + rng.Range(12, bw - 12), rng.Range(top + 14, shore - 12)};
      Fill(
          px,
          [&](Vec2 p) {
            return Box(p, c, {5, 6}, 1.5f);
          },
          kLantern.WithAlpha(rng.Range(0.5f, 0.9f)));
    }
  }
  // Lanterns on a line along the bank.
  for (float x = 14; x < w; x += 38) {
    const float sag = std::sin(x / w * 31.4f) * 4;
    const Vec2 c{x, shore - 26 + sag};
    Layer(
        px, [&](Vec2 p) { return Circle(p, c, 16); },
        [&](Vec2 p) { return kLantern.WithAlpha(0.35f * (1 - Length(p - c) / 16)); });
    Fill(
        px,
        [&](Vec2 p) {
          return Ellipse(p, c, {5, 6.5f});
        },
        Color::Hex(0xffd89a));
  }
  // The river: dark water with streaks of reflected light.
  Layer(
      px, [&](Vec2 p) { return shore - p.y; },
      [&](Vec2 p) {
        const float depth = (p.y - shore) / (h - shore);
        Color water = engine::Lerp(Color::Hex(0x161d4a), Color::Hex(0x0a0d26), depth);
        const float ripple =
            std::pow(std::max(0.0f, std::sin(p.x * 0.11f + std::sin(p.y * 0.3f) * 2) * std::sin(p.y * 0.9f)), 6.0f);
        return engine::Lerp(water, kLantern, ripple * 0.35f * (1 - depth));
      });
}

// The launch tube standing on the bank: a wooden barrel bound with rope.
void DrawMortar(Pixmap& px) {
  const float w = px.width(), h = px.height();
  Fill(
      px,
      [&](Vec2 p) {
        return Ellipse(p, {w / 2, h - 10}, {w * 0.45f, 9});
      },
      Color{0, 0, 0, 0.35f});
  Layer(
      px,
      [&](Vec2 p) {
        return Box(p, {w / 2, h * 0.58f}, {w * 0.3f, h * 0.38f}, 10);
      },
      [&](Vec2 p) {
        const float t = (p.x - w * 0.2f) / (w * 0.6f);
        return engine::Lerp(palette::kWood, Color::Hex(0x4a2e1c), SmoothStep(0.2f, 1.0f, t));
      });
  for (float y : {h * 0.36f, h * 0.78f})
    Fill(
        px,
        [&](Vec2 p) {
          return Box(p, {w / 2, y}, {w * 0.32f, 7}, 4);
        },
        Color::Hex(0xd9b27a));
  Fill(
      px,
      [&](Vec2 p) {
        return Ellipse(p, {w / 2, h * 0.21f}, {w * 0.28f, 8});
      },
      Color::Hex(0x1a1010));
}

// The shell on its way up: a bright ball of fire.
void DrawShell(Pixmap& px) {
  const float w = px.width();
  const Vec2 c{w / 2, w / 2};
  px.Paint([&](Vec2 p) {
    const float r = Length(p - c) / (w / 2);
    const float core = Coverage((r - 0.22f) * w / 2);
    const float halo = std::pow(std::max(0.0f, 1 - r), 2.0f);
    return engine::Lerp(palette::kFire.WithAlpha(halo), palette::kFlash, core);
  });
}

// A chrysanthemum: streaks from the centre ending in bright tips, with a soft core.
void DrawHanabi(Pixmap& px) {
  const float w = px.width();
  const Vec2 c{w / 2, w / 2};
  Scatter rng(0xc4a);
  px.Paint([&](Vec2 p) {
    const float r = Length(p - c) / (w / 2);
    const float core = std::pow(std::max(0.0f, 1 - r * 2.4f), 2.0f) * 0.6f;
    return palette::kGoldLight.WithAlpha(core);
  });
  for (int i = 0; i < 48; ++i) {
    const float a = i * 6.2831853f / 48 + rng.Range(-0.04f, 0.04f);
    const float reach = rng.Range(0.72f, 0.95f) * w / 2;
    const Vec2 dir{std::cos(a), std::sin(a)};
    const Vec2 from = c + dir * (w * 0.08f), to = c + dir * reach;
    Layer(
        px, [&](Vec2 p) { return Capsule(p, from, to, 2.2f); },
        [&](Vec2 p) {
          const float t = Length(p - c) / reach;
          return engine::Lerp(palette::kOutline, Color::Hex(0xffffff), t).WithAlpha(0.25f + 0.6f * t * t);
        });
    Layer(
        px, [&](Vec2 p) { return Circle(p, to, 7); },
        [&](Vec2 p) { return Color::White().WithAlpha(1 - Length(p - to) / 7); });
  }
}

// The success seal: a vermilion ring with a star in the middle, slightly worn.
void DrawStamp(Pixmap& px) {
  const float w = px.width();
  const Vec2 c{w / 2, w / 2};
  const float r = w / 2 - 8;
  const Color ink = palette::kRed;
  Scatter rng(0x5ea1);
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + i * 0.6283185f;
    const float rr = i % 2 == 0 ? r * 0.5f : r * 0.22f;
    star.push_back(c + Vec2{std::cos(a), std::sin(a)} * rr);
  }
  px.Paint([&](Vec2 p) {
    const float d = Length(p - c);
    const float ring = Coverage(std::abs(d - r * 0.9f) - r * 0.07f);
    const float inner = Coverage(std::abs(d - r * 0.72f) - r * 0.025f);
    const float mark = Coverage(Polygon(p, star));
    const float worn = 0.82f + 0.18f * std::sin(p.x * 0.7f) * std::sin(p.y * 0.53f);
    return ink.WithAlpha(std::max({ring, inner, mark}) * worn);
  });
}

}  // namespace

void AddLaunchArt(engine::art::ArtLibrary& art) {
  art.Register(kLaunchSky, {240, 480, 0, 1, DrawSky});
  art.Register(kTown, {.width = 1920, .height = 420, .draw = DrawTown, .cacheVersion = 1});
  art.Register(kMortar, {160, 200, 0, 1, DrawMortar});
  art.Register(kShell, {96, 96, 0, 1, DrawShell});
  art.Register(kHanabi, {.width = 512, .height = 512, .draw = DrawHanabi, .cacheVersion = 1});
  art.Register(kStamp, {.width = 320, .height = 320, .density = 2, .draw = DrawStamp, .cacheVersion = 1});
}

}  // namespace scenes::art
