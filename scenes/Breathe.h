// Idle life: the object's scale swells and settles around the scale it started with.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace scenes {

class Breathe : public engine::Component {
 public:
  float amount = 0.05f;  // of the base scale
  float period = 1.8f;   // seconds

  void Start() override;
  void Update() override;

 private:
  engine::Vec3 base_{1, 1, 1};
  float time_ = 0;
};

}  // namespace scenes
