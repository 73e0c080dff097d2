#include "scenes/ColourAid.h"

#include <algorithm>
#include <cmath>

#include "data/PrefKeys.h"
#include "scenes/Build.h"
#include "scenes/art/GameArt.h"
#include "scenes/art/Palette.h"

namespace scenes {

namespace {

// Mark places and size as parts of the picture's width and height.
constexpr engine::Vec2 kPlaces[3] = {{0, 0.2f}, {-0.2f, -0.14f}, {0.2f, -0.14f}};
// The small guide with the aid on: its cells 1.3 times as large, about 14 pixels at 720p, as far as it grows
// between the buttons and the field.
constexpr float kAidGuideScale = 1.3f;
// Pictures shown fainter than this, or grown past this in the burst, carry no marks.
constexpr float kFaint = 0.35f;
constexpr float kSwollen = 1.6f;

// The pictures of a cell, a goal mark, a seed and the ball in hand; the wells and rims made from the same
// template carry none.
bool AidShows(const std::string& sprite) {
  return sprite == art::kCell || sprite == art::kGoalMark || sprite == art::kSeed || sprite == art::kBomb;
}

}  // namespace

unsigned TintChannels(engine::Color tint) {
  const float top = std::max({tint.r, tint.g, tint.b});
  if (top < 0.5f || tint.a < kFaint) return 0;
  unsigned bits = 0;
  const float channel[3] = {tint.r, tint.g, tint.b};
  for (int c = 0; c < 3; ++c)
    if (channel[c] > top * 0.7f) bits |= 1u << c;
  // Grey lights every channel a little: no channel stands out.
  return bits == 7u && top < 0.8f ? 0u : bits;
}

bool ColourAidOn() {
  return engine::Engine::Get().prefs().GetInt(PrefKeys::COLOR_AID.name, PrefKeys::COLOR_AID.fallback) != 0;
}

float GuideScaleForAid() { return ColourAidOn() ? kAidGuideScale : 1; }

void AddColourAidBadge(engine::Object& control, unsigned channels, engine::Vec2 at, float size) {
  if (!ColourAidOn()) return;
  engine::Image& badge = AddImage(control, "Aid", at, {size, size}, art::kAidMark, palette::kSkyTop);
  badge.raycastTarget = false;
  for (int c = 0; c < 3; ++c) {
    if (!(channels >> c & 1u)) continue;
    AddImage(badge.object(), "Aid" + std::to_string(c), {kPlaces[c].x * size, kPlaces[c].y * size},
             {size * 0.42f, size * 0.42f}, art::kAidMark)
        .raycastTarget = false;
  }
}

void AddColourAid(engine::Object& o, engine::SpriteRenderer& picture, float markSize) {
  if (!ColourAidOn()) return;
  auto& aid = o.AddComponent<ColourAid>();
  aid.picture = engine::Ref<engine::SpriteRenderer>(picture);
  const engine::Vec2 size = picture.size;
  const float mark = std::min(size.x, size.y) * markSize;
  for (int c = 0; c < 3; ++c) {
    const engine::Vec3 at{kPlaces[c].x * size.x, kPlaces[c].y * size.y, 0};
    auto& s = AddSprite(picture.object(), "Aid" + std::to_string(c), at, art::kAidMark, {mark, mark},
                        picture.sortingOrder + 1, engine::Color::Clear());
    aid.marks[static_cast<std::size_t>(c)] = engine::Ref<engine::SpriteRenderer>(s);
  }
}

float ColourAid::Swell() const {
  const engine::SpriteRenderer* p = picture.get();
  const engine::Object* parent = object().parent();
  if (!p || !parent) return 1;
  const float base = parent->transform().lossyScale().x;
  return base > 0 ? p->transform().lossyScale().x / base : 1;
}

void ColourAid::Start() { baseSwell_ = Swell(); }

void ColourAid::Update() {
  const engine::SpriteRenderer* p = picture.get();
  if (!p) return;
  const bool swollen = Swell() > baseSwell_ * kSwollen;
  const unsigned bits = swollen || !p->enabled || !AidShows(p->sprite) ? 0u : TintChannels(p->color);
  for (int c = 0; c < 3; ++c)
    if (engine::SpriteRenderer* m = marks[static_cast<std::size_t>(c)].get()) {
      m->color = (bits >> c & 1u) ? engine::Color::White().WithAlpha(p->color.a) : engine::Color::Clear();
      m->sortingOrder = p->sortingOrder + 1;
    }
}

}  // namespace scenes
