// The bloom of a launch: every coloured cell of the finished pattern throws sparks of its colour outward from
// the pattern's centre. Sparks streak along their flight, slow down, fall, flicker and fade; a few crackle late.
// They fly in the world but are drawn on the canvas the component sits in, through the main camera, so the
// launch's dimming overlay can sit below them. One component moves every spark.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/Widgets.h"

namespace engine {
class Camera;
}

namespace scenes {

class FireworkBurst : public engine::Component {
 public:
  struct Source {
    engine::Vec3 position;  // world
    engine::Color color;
  };

  // Sparks of one burst in all: small patterns throw more from each cell.
  int sparksPerBurst = 560;
  int minSparksPerSource = 6;
  int maxSparksPerSource = 40;

  // Sets the sparks off; sources with no alpha are skipped. A second burst adds to the first.
  void Burst(const std::vector<Source>& sources);
  // One spark at a world point: trails, rising shells and small explosions.
  void Emit(engine::Vec2 world, engine::Vec2 velocity, engine::Color color, float life, float width);
  // A soft flash of light at a world point, growing from `from` to `to` world units across.
  void Flash(engine::Vec2 world, engine::Color color, float life, float from, float to);
  void Update() override;

  // Sparks and flashes still alight.
  size_t alight() const;

 private:
  struct Spark {
    engine::Ref<engine::Image> image;
    engine::Vec2 position, velocity;  // world
    engine::Color color;
    float age = 0, life = 1, width = 0.1f, phase = 0;
    float crackleAt = -1;  // seconds; negative: never
  };
  struct Glow {
    engine::Ref<engine::Image> image;
    engine::Vec2 position;  // world
    engine::Color color;
    float age = 0, life = 0.3f, from = 0.2f, to = 1;
  };

  engine::Image& Take(const char* art);
  void Release(engine::Ref<engine::Image>& image);
  void Place(engine::Image& image, engine::Vec2 world, engine::Vec2 worldSize, float degrees) const;
  bool Step(Spark& s, float dt);
  bool Step(Glow& g, float dt) const;

  std::vector<Spark> sparks_;
  std::vector<Glow> glows_;
  std::vector<engine::Ref<engine::Image>> idle_;  // finished images kept for the next ones
  const engine::Camera* camera_ = nullptr;        // looked up once per call from outside
};

}  // namespace scenes
