// The gunpowder charge of the launch. Once shown it waits in the mortar with its fuse alight, then rises with
// the camera, trailing sparks, to the middle of the field; its "bakuha" trigger makes it burst there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "scenes/FireworkBurst.h"

namespace scenes {

class LaunchShell : public engine::Component {
 public:
  engine::Ref<FireworkBurst> sparks;
  engine::Vec3 top;            // world point it bursts at
  float waitInMortar = 0.47f;  // until the camera starts to rise
  float riseTime = 1;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine Rise();
  void Burst();
  bool rising_ = false;
  bool burst_ = false;
};

}  // namespace scenes
