/*
 * Sets the scale afresh from the one Start stored, so rounding never piles up: 0.95 to 1.05 times
 * it by default.
 */
#include "scenes/Breathe.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace scenes {

void Breathe::Start() { base_ = transform().localScale; }

void Breathe::Update() {
  time_ += engine::Engine::Get().time().deltaTime;
  const float s = 1 + amount * std::sin(time_ / period * 6.2831853f);
  transform().localScale = base_ * s;
}

}  // namespace scenes
