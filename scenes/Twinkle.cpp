/*
 * Sets the opacity from the engine's clock, so graphics with equal speed, phase and levels stay in
 * step.
 */
#include "scenes/Twinkle.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Graphic.h"

namespace scenes {

void Twinkle::Update() {
  const float t = static_cast<float>(engine::Engine::Get().time().time);
  if (auto* g = object().GetComponent<engine::Graphic>())
    g->color.a = low + (high - low) * (0.5f + 0.5f * std::sin(speed * t + phase));
}

}  // namespace scenes
