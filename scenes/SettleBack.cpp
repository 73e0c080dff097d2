#include "scenes/SettleBack.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace scenes {

void SettleBack::Start() { rest_ = last_ = transform().localPosition; }

void SettleBack::Update() {
  engine::Vec3& p = transform().localPosition;
  // Something else moved it since the last frame: leave it to that.
  const bool moved = !(p == last_);
  if (!moved) {
    const float t = std::min(1.0f, rate * engine::Engine::Get().time().deltaTime);
    p = engine::Lerp(p, rest_, t);
  }
  last_ = p;
}

}  // namespace scenes
