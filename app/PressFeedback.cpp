#include "app/PressFeedback.h"

#include "engine/tween/Tweens.h"

namespace app {

void PuruPuru(engine::Object& target) {
  engine::tween::Scale(target, engine::Vec3{PRESS_SCALE, PRESS_SCALE, 0}, PRESS_TIME)
      .SetEase(engine::tween::Ease::OutElastic);
}

void OutMouse(engine::Object& target) {
  engine::tween::Scale(target, engine::Vec3{1, 1, 0}, PRESS_TIME).SetEase(engine::tween::Ease::OutElastic);
}

}  // namespace app
