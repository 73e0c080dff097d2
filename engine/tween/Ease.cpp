/*
 * Computes eased progress with one closed formula per curve, apart from the bounce, which is
 * pieced together by time.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::tween {

namespace {

constexpr float kPi = 3.14159265358979f;

float Bounce(float t) {
  // Four parabolic arcs of falling height; the first reaches 1 at t = 1 / 2.75.
  constexpr float k = 7.5625f, w = 2.75f;
  if (t < 1 / w) return k * t * t;
  if (t < 2 / w) {
    // Moves t to the arc's lowest point, where the value is 0.75; at either end t is 0.5 / w,
    // adding 0.25 to touch 1.
    t -= 1.5f / w;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / w) {
    t -= 2.25f / w;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / w;
  return k * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are pinned because a formula may miss them: OutElastic would give about 1.0005 at t =
  // 1.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float u = 1 - t;  // time left
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::OutCubic: return 1 - u * u * u;
    case Ease::OutQuint: return 1 - u * u * u * u * u;
    case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
    case Ease::OutBack: {
      constexpr float overshoot = 1.70158f;
      // Halfway, u = 0.5 gives about 1.088, already past the end.
      return 1 - u * u * ((overshoot + 1) * u - overshoot);
    }
    case Ease::OutBounce: return Bounce(t);
    case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
  }
  return t;
}

}  // namespace engine::tween
