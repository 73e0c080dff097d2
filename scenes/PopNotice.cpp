/*
 * Works out scale and opacity from the time since the notice was shown.
 */
#include "scenes/PopNotice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

void PopNotice::Update() {
  engine::Engine& e = engine::Engine::Get();
  const uint64_t frame = e.time().frameCount;
  // A gap in the frame numbers means it was hidden, so the clock restarts.
  shown_ = frame == lastFrame_ + 1 ? shown_ + e.time().deltaTime : 0;
  lastFrame_ = frame;

  // Out-back: overshoots a little, then settles.
  const float t = std::clamp(shown_ / popTime, 0.0f, 1.0f) - 1;
  // t runs from -1 to 0: the scale starts at 0, peaks near 1.1 at t = -0.42 and ends at 1.
  const float scale = 1 + 2.7f * t * t * t + 1.7f * t * t;
  transform().localScale = {scale, scale, 1};
  if (hold < 0) return;
  const float fading = std::clamp((shown_ - popTime - hold) / fadeTime, 0.0f, 1.0f);
  if (auto* group = object().GetComponent<engine::CanvasGroup>()) group->alpha = 1 - fading;
  if (fading >= 1) object().SetActive(false);
}

}  // namespace scenes
