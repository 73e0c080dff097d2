// Easing curves: map a tween's linear progress 0..1 to the eased progress. Every curve starts at exactly 0 and
// ends at exactly 1; OutBack and OutElastic overshoot in between.
#pragma once

namespace engine::tween {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  OutCubic,
  OutQuint,
  InOutSine,
  OutBack,
  OutBounce,
  OutElastic,
};

// What a tween uses unless it sets another curve.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress at t; t is clamped to 0..1.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
