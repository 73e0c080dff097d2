// Idle life of a star: its opacity breathes between two levels at its own pace.
#pragma once

#include "engine/core/Component.h"

namespace scenes {

class Twinkle : public engine::Component {
 public:
  float low = 0.4f, high = 1;
  float speed = 1.5f;  // radians per second
  float phase = 0;

  void Update() override;
};

}  // namespace scenes
