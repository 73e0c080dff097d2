/*
 * Works the alpha out afresh from the local x scale on each update, with no clock of its own.
 */
#include "scenes/FadeWithScale.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Graphic.h"

namespace scenes {

void FadeWithScale::Start() {
  if (auto* g = object().GetComponent<engine::Graphic>()) alpha_ = g->color.a;
}

void FadeWithScale::Update() {
  auto* g = object().GetComponent<engine::Graphic>();
  if (!g) return;
  // From 0.5 to 3, a scale of 1.75 gives t = 0.5, half the starting alpha.
  const float t = std::clamp((transform().localScale.x - fromScale) / (toScale - fromScale), 0.0f, 1.0f);
  g->color.a = alpha_ * (1 - t);
}

}  // namespace scenes
