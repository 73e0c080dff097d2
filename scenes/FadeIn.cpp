/*
 * Takes a gap in the frame count as a sign that the object was hidden, and starts the fade again
 * from clear.
 */
#include "scenes/FadeIn.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Graphic.h"

namespace scenes {

void FadeIn::Update() {
  engine::Engine& e = engine::Engine::Get();
  const uint64_t frame = e.time().frameCount;
  if (frame != lastFrame_ + 1)
    shown_ = 0;
  else
    shown_ += e.time().unscaledDeltaTime;
  lastFrame_ = frame;
  // The floor under duration keeps a zero from dividing.
  if (auto* g = object().GetComponent<engine::Graphic>())
    g->color.a = alpha * std::clamp(shown_ / std::max(duration, 1e-3f), 0.0f, 1.0f);
}

}  // namespace scenes
