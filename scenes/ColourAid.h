// The colour aid: on a cell, a goal mark, a seed, the ball in hand or a cell of the result shape, a mark for each light channel its
// picture shows — red at the top, green at the lower left, blue at the lower right — so that yellow reads as red
// and green, white as all three, without telling hues apart. It follows the picture's tint every frame and stays
// off while the picture is faint, unlit or swollen in the burst. The content adds it only while the player has
// the aid switched on.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"

namespace scenes {

// The channels a tint shows, bit 0 red, 1 green, 2 blue: those near the brightest of the three, when that one is
// bright enough to be lit. 0 for grey, dark and clear tints.
unsigned TintChannels(engine::Color tint);

class ColourAid : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> picture;
  std::array<engine::Ref<engine::SpriteRenderer>, 3> marks;

  void Start() override;
  void Update() override;

 private:
  float Swell() const;
  float baseSwell_ = 1;
};

// The player's choice, stored under its own key; off unless switched on.
bool ColourAidOn();
// How much larger the small goal guide is drawn: large enough for its marks to read while the aid is on.
float GuideScaleForAid();
// Adds the marks over `picture` (a child sprite of `o`) when the aid is on; nothing when it is off. Each mark is
// `markSize` of the picture across.
void AddColourAid(engine::Object& o, engine::SpriteRenderer& picture, float markSize = 0.4f);
// On a UI control of one fixed colour (a colour button): a dark badge of `size` at `at` carrying the marks of
// `channels` where a cell of that colour carries them, when the aid is on.
void AddColourAidBadge(engine::Object& control, unsigned channels, engine::Vec2 at, float size);

}  // namespace scenes
