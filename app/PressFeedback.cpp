/*
 * Runs short tweens on an object's scale or sideways position.
 */
#include "app/PressFeedback.h"

#include <cmath>

#include "engine/tween/Tweens.h"

namespace app {

void PuruPuru(engine::Object& target) {
  engine::tween::Scale(target, engine::Vec3{PRESS_SCALE, PRESS_SCALE, 0}, PRESS_TIME)
      .SetEase(engine::tween::Ease::OutElastic);
}

void OutMouse(engine::Object& target) {
  engine::tween::Scale(target, engine::Vec3{1, 1, 0}, PRESS_TIME).SetEase(engine::tween::Ease::OutElastic);
}

void Shake(engine::Object& target) {
  constexpr float SHAKE_TIME = 0.4f, SHAKE_WIDTH = 14, SHAKE_TURNS = 3;
  engine::tween::Kill(target, true);
  // Read after the kill, or a shake caught mid-swing would shift the resting place.
  const engine::Vec3 rest = target.transform().localPosition;
  engine::tween::Float(target, 0, 1, SHAKE_TIME, [&target, rest](float k) {
    // At k = 1/12 the sine peaks and the offset is 14 * 11/12, about 12.8; it ends at 0.
    const float offset = SHAKE_WIDTH * (1 - k) * std::sin(k * SHAKE_TURNS * 2 * 3.14159265f);
    target.transform().localPosition = rest + engine::Vec3{offset, 0, 0};
  });
}

}  // namespace app
