// The drawings every scene shares: the hexagonal cells, the boards, buttons and bars of the interface, and the
// night sky.
#include "scenes/art/CommonArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "scenes/art/Paint.h"
#include "scenes/art/Palette.h"

namespace scenes::art {

namespace {

using engine::Lerp;
using engine::art::Coverage;
using engine::art::HexagonDistance;
using engine::art::RoundedRectDistance;
using engine::art::SmoothStep;

constexpr float kSqrt3Half = 0.866025404f;

Color Grey(float v, float a = 1) { return {v, v, v, a}; }

// Outward normal of a distance field by central differences.
Vec2 Normal(const std::function<float(Vec2)>& field, Vec2 p) {
  const float e = 0.5f;
  const float dx = field({p.x + e, p.y}) - field({p.x - e, p.y});
  const float dy = field({p.x, p.y + e}) - field({p.x, p.y - e});
  const float len = std::sqrt(dx * dx + dy * dy);
  return len > 0 ? Vec2{dx / len, dy / len} : Vec2{};
}

// A white hexagon whose rim catches light from the top left and falls into shade at the bottom right.
void DrawHexCell(Pixmap& px) {
  const Vec2 c = px.centre();
  const float radius = px.height() / 2.0f - 0.5f;
  const float bevel = radius * 0.16f;
  const Vec2 light{-0.55f, -0.83f};  // towards the light, y down
  auto field = [&](Vec2 p) { return HexagonDistance(p - c, radius); };
  px.Paint([&](Vec2 p) {
    const float d = field(p);
    if (d > 1) return Color::Clear();
    const float edge = 1 - std::clamp(-d / bevel, 0.0f, 1.0f);  // 1 at the rim, 0 inside the bevel
    const Vec2 n = Normal(field, p);
    const float facing = n.x * light.x + n.y * light.y;
    const float profile = edge * edge;
    // A broad soft highlight towards the upper left of the face.
    const Vec2 h = p - (c + Vec2{-radius * 0.3f, -radius * 0.35f});
    const float sheen = 0.06f * std::max(0.0f, 1 - std::sqrt(h.x * h.x + h.y * h.y) / radius);
    const float shade = 0.88f + sheen + profile * (0.12f * facing - 0.06f);
    return Grey(std::clamp(shade, 0.0f, 1.0f), Coverage(d));
  });
}

void DrawHexBack(Pixmap& px) {
  const Vec2 c = px.centre();
  const float radius = px.height() / 2.0f - 0.5f;
  px.Paint([&](Vec2 p) { return Grey(1, Coverage(HexagonDistance(p - c, radius))); });
}

void DrawHexRim(Pixmap& px) {
  const Vec2 c = px.centre();
  const float radius = px.height() / 2.0f - 0.5f;
  const float width = radius * 0.09f;
  px.Paint([&](Vec2 p) {
    const float d = HexagonDistance(p - c, radius);
    const float ring = Coverage(d) * (1 - Coverage(d + width));
    return Grey(0.9f + 0.1f * SmoothStep(-width, 0, d), ring);
  });
}

struct Board {
  float radius, outline;
  Color top, bottom;  // fill, from the top edge to below the middle
  float fillAlpha = 1;
  float inset = 0;  // the shape stands this far inside the drawing
};

// Rounded rectangle with an outline; the fill shades from `top` to `bottom` over the upper half.
void DrawBoard(Pixmap& px, const Board& b, std::optional<Color> outline) {
  const Vec2 c = px.centre();
  const Vec2 half{px.width() / 2.0f - b.inset, px.height() / 2.0f - b.inset};
  px.Paint([&](Vec2 p) {
    const float d = RoundedRectDistance(p - c, half, b.radius);
    const float inner = outline ? Coverage(d + b.outline) : 1.0f;
    const Color fill = Lerp(b.top, b.bottom, SmoothStep(0.1f, 0.55f, p.y / px.height()));
    const Color body = outline ? Lerp(*outline, fill, inner) : fill;
    return body.WithAlpha(Coverage(d) * Lerp(1.0f, b.fillAlpha, inner));
  });
}

void DrawKnob(Pixmap& px) {
  const Vec2 c = px.centre();
  const float radius = px.width() / 2.0f - 1;
  px.Paint([&](Vec2 p) {
    const Vec2 q = p - c;
    const float r = std::sqrt(q.x * q.x + q.y * q.y);
    const float d = r - radius;
    const float lit = 1 - 0.12f * SmoothStep(-radius, radius, q.y - q.x * 0.5f);
    const Color face{palette::kText.r * lit, palette::kText.g * lit, palette::kText.b * lit, 1};
    return Lerp(palette::kOutline, face, Coverage(d + radius * 0.14f)).WithAlpha(Coverage(d));
  });
}

void DrawSky(Pixmap& px) {
  const float w = px.width(), h = px.height();
  px.Paint([&](Vec2 p) {
    const float v = p.y / h;
    Color sky = Lerp(palette::kSkyTop, palette::kSkyHorizon, std::pow(v, 1.6f));
    const float gx = (p.x / w - 0.5f) / 0.55f, gy = (v - 1.05f) / 0.4f;
    const float glow = std::max(0.0f, 1 - (gx * gx + gy * gy));
    return Lerp(sky, palette::kSkyGlow, glow * glow * 0.85f);
  });
}

// Deterministic scatter: more stars high in the sky, a few larger ones with a faint halo.
void DrawStars(Pixmap& px) {
  uint32_t state = 0x5eed1234u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xffffff) / static_cast<float>(0x1000000);
  };
  const int count = px.width() * px.height() / 2000;
  for (int i = 0; i < count; ++i) {
    const float x = next() * px.width();
    const float y = std::pow(next(), 1.5f) * px.height() * 0.92f;
    const float size = 0.45f + std::pow(next(), 3.0f) * 1.1f;
    const float brightness = 0.4f + 0.6f * next();
    const Color tint = Lerp(Color::White(), palette::kStarTint, next());
    const int reach = static_cast<int>(std::ceil(size * 3));
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const float qx = std::floor(x) + dx + 0.5f - x, qy = std::floor(y) + dy + 0.5f - y;
        const float r = std::sqrt(qx * qx + qy * qy);
        const float core = Coverage(r - size);
        const float halo = size > 1.1f ? 0.25f * std::max(0.0f, 1 - r / (size * 3)) : 0;
        const float a = std::max(core, halo) * brightness;
        if (a > 0) px.Blend(static_cast<int>(x) + dx, static_cast<int>(y) + dy, tint.WithAlpha(a));
      }
  }
}

// UI drawings are made at twice the reference resolution.
constexpr float kUiDensity = 2;

engine::art::ArtSpec Sliced(int width, int height, float border, std::function<void(Pixmap&)> draw) {
  return {width, height, border, kUiDensity, std::move(draw)};
}

}  // namespace

void AddCommonArt(engine::art::ArtLibrary& art) {
  if (art.Find("hex/cell")) return;
  const int hexHeight = 128, hexWidth = static_cast<int>(std::lround(hexHeight * kSqrt3Half));
  art.Register("hex/cell", {hexWidth, hexHeight, 0, 1, DrawHexCell});
  art.Register("hex/frame_back", {hexWidth, hexHeight, 0, 1, DrawHexBack});
  art.Register("hex/frame_rim", {hexWidth, hexHeight, 0, 1, DrawHexRim});

  // Radius 16 and outline 3 reference pixels, drawn at twice that.
  const Board panel{32, 6, palette::kPanel, palette::kPanel, 0.95f, 0};
  const Board button{32, 6, palette::kButtonTop, palette::kPanel, 1, 0};
  art.Register("ui/panel", Sliced(96, 96, 40, [=](Pixmap& p) { DrawBoard(p, panel, palette::kOutline); }));
  art.Register("ui/button", Sliced(96, 96, 40, [=](Pixmap& p) { DrawBoard(p, button, palette::kOutline); }));
  art.Register("ui/round", Sliced(96, 96, 40, [](Pixmap& p) {
                 DrawBoard(p, {32, 0, Color::White(), Color::White(), 1, 0}, std::nullopt);
               }));
  // Pills 48 drawing pixels high; the fill stands inside the track's outline.
  art.Register("ui/bar_back", Sliced(96, 48, 24, [](Pixmap& p) {
                 DrawBoard(p, {24, 4, palette::kTrack, palette::kTrack, 0.9f, 0}, palette::kOutline);
               }));
  art.Register("ui/bar_fill", Sliced(96, 48, 24, [](Pixmap& p) {
                 DrawBoard(p, {19, 0, palette::kGoldLight, palette::kOutline, 1, 5}, std::nullopt);
               }));
  art.Register("ui/knob", {96, 96, 0, kUiDensity, DrawKnob});

  art.Register("bg/sky", {.width = 480, .height = 270, .draw = DrawSky, .cacheVersion = 1});
  art.Register("bg/stars", {960, 540, 0, 1, DrawStars});
}

}  // namespace scenes::art
