// The bloom of a launch: every coloured cell of the finished pattern throws sparks of its colour outward from
// the pattern's centre. Sparks streak along their flight, slow down, fall, flicker and fade; a few crackle late.
// One component moves every spark, so a big pattern costs one update, not hundreds.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace scenes {

class FireworkBurst : public engine::Component {
 public:
  struct Source {
    engine::Vec3 position;  // world
    engine::Color color;
  };

  int sparksPerSource = 7;
  int sortingOrder = 30;

  // Sets the sparks off; sources with no alpha are skipped. A second burst adds to the first.
  void Burst(const std::vector<Source>& sources);
  // One spark at a world point: trails, rising shells and small explosions.
  void Emit(engine::Vec2 world, engine::Vec2 velocity, engine::Color color, float life, float width);
  // A soft flash of light at a world point, growing from `from` to `to` times its size.
  void Flash(engine::Vec2 world, engine::Color color, float life, float from, float to);
  void Update() override;

  // Sparks and flashes still alight.
  size_t alight() const;

 private:
  struct Spark {
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Vec2 position, velocity;
    engine::Color color;
    float age = 0, life = 1, width = 0.1f, phase = 0;
    float crackleAt = -1;  // seconds; negative: never
  };
  struct Glow {
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Color color;
    float age = 0, life = 0.3f, from = 0.2f, to = 1;
  };

  engine::SpriteRenderer& Take(const char* art);
  void Release(engine::Ref<engine::SpriteRenderer>& sprite);
  void AddFlash(engine::Vec2 at, const char* art, engine::Color color, float life, float from, float to);
  bool Step(Spark& s, float dt);
  static bool Step(Glow& f, float dt);

  std::vector<Spark> sparks_;
  std::vector<Glow> flashes_;
  std::vector<engine::Ref<engine::SpriteRenderer>> idle_;  // finished sprites kept for the next ones
};

}  // namespace scenes
