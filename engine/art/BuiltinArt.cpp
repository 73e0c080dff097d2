// The built-in procedural drawings listed in ArtLibrary.h: white particles for tinting.
#include <algorithm>
#include <cmath>

#include "engine/art/ArtLibrary.h"

namespace engine::art {

namespace {

Color Grey(float v, float a = 1) { return {v, v, v, a}; }

// Radial shapes in white: `alpha` of the distance from the centre, 0 at the centre and 1 at the edge.
void DrawRadial(Pixmap& px, float (*alpha)(float r)) {
  const Vec2 c = px.centre();
  const float radius = px.width() / 2.0f;
  px.Paint([&](Vec2 p) {
    const Vec2 q = p - c;
    return Grey(1, std::clamp(alpha(std::sqrt(q.x * q.x + q.y * q.y) / radius), 0.0f, 1.0f));
  });
}

// The factor 32 is half the 64-pixel width and turns r into pixels, so the rim fades across one
// pixel around r = 0.94, from about 0.924 to 0.956.
float DiscAlpha(float r) { return Coverage((r - 0.94f) * 32); }
float GlowAlpha(float r) {
  // The corners of the square lie beyond r = 1, where 1 - r is negative; they count as 0.
  const float t = std::max(0.0f, 1 - r);
  return t * t * t;
}
float SparkAlpha(float r) {
  const float core = Coverage((r - 0.16f) * 32);
  const float halo = std::pow(std::max(0.0f, 1 - r), 3.0f) * 0.7f;
  // The larger of the two, not the sum: the halo reaches only 0.7 and shows where the core has
  // ended.
  return std::max(core, halo);
}

void DrawStar(Pixmap& px) {
  const Vec2 c = px.centre();
  const float radius = px.width() / 2.0f;
  px.Paint([&](Vec2 p) {
    const float x = std::abs(p.x - c.x) / radius, y = std::abs(p.y - c.y) / radius;
    const float r = std::sqrt(x * x + y * y);
    // Fades evenly along the arm to 0 at the edge and steeply across it: at across = 0.1 about
    // 0.11 is left. Swapping x and y gives the other arm.
    auto ray = [](float along, float across) { return std::max(0.0f, 1 - along) * std::exp(-across * 22); };
    const float rays = std::max(ray(x, y), ray(y, x));
    // Ends at r = 1 / 2.2, about 0.45. At the centre rays and core add up to 2, hence the clamp
    // below.
    const float core = std::pow(std::max(0.0f, 1 - r * 2.2f), 2.0f);
    return Grey(1, std::clamp(rays + core, 0.0f, 1.0f));
  });
}

// A spark in flight, inside the wedge from the middle of the left edge to the right corners: a bright head round
// the wedge's inner circle and a tail thinning and fading to the left.
void DrawStreak(Pixmap& px) {
  const float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
  constexpr float kHeadU = 0.691f, kInner = 0.309f;  // the wedge's inner circle, in texture units
  px.Paint([&](Vec2 p) {
    const float u = p.x / w, v = p.y / h;
    const float halfWidth = 0.5f * u;  // the wedge's half-width at u
    const float across = std::abs(v - 0.5f);
    if (across >= halfWidth) return Grey(1, 0);
    const float du = u - kHeadU, dv = v - 0.5f;
    const float r = std::sqrt(du * du + dv * dv) / kInner;
    const float core = Coverage((r - 0.3f) * kInner * w);
    const float halo = std::pow(std::max(0.0f, 1 - r), 3.0f) * 0.7f;
    const float edge = 1 - across / halfWidth;
    const float tail = u < kHeadU ? std::pow(u / kHeadU, 1.5f) * edge * edge * 0.55f : 0;
    return Grey(1, std::clamp(std::max({core, halo, tail}), 0.0f, 1.0f));
  });
}

}  // namespace

void AddBuiltinArt(ArtLibrary& art) {
  art.Register("fx/circle", {64, 64, 0, 1, [](Pixmap& p) { DrawRadial(p, DiscAlpha); }});
  art.Register("fx/glow", {128, 128, 0, 1, [](Pixmap& p) { DrawRadial(p, GlowAlpha); }});
  art.Register("fx/spark", {64, 64, 0, 1, [](Pixmap& p) { DrawRadial(p, SparkAlpha); }});
  art.Register("fx/star", {96, 96, 0, 1, DrawStar});
  ArtSpec streak{64, 64, 0, 1, DrawStreak};
  streak.wedge = true;
  art.Register("fx/streak", std::move(streak));
}

}  // namespace engine::art
