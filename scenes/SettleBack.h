// Draws an object back to where it stood at the start whenever nothing else moves it, so hops that start in
// mid-air (a thrower throwing again before landing) never leave it floating.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace scenes {

class SettleBack : public engine::Component {
 public:
  float rate = 10;  // share of the distance closed per second

  void Start() override;
  void Update() override;

 private:
  engine::Vec3 rest_;
  engine::Vec3 last_;
};

}  // namespace scenes
