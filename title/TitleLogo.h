// The title logo's idle life: it bobs gently about where the scene put it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TitleLogo : public engine::Component {
 public:
  static constexpr float BOB_HEIGHT = 30;   // canvas units either way
  static constexpr float BOB_SPEED = 1.4f;  // radians per second

  engine::Vec3 defaultPos;
  float time = 0;

  void Start() override;
  void Update() override;
};
