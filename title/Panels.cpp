/*
 * Slides a panel to the position it already holds; an empty reference is ignored.
 */
#include "title/Panels.h"

#include "engine/tween/Tweens.h"
#include "title/TitleManager.h"

namespace title {

void SlideIn(const engine::Ref<engine::Object>& panel) {
  engine::Object* o = panel.get();
  if (!o) return;
  engine::tween::Kill(*o, true);
  const engine::Vec3 rest = o->transform().localPosition;
  // x starts at 0 too, so a panel resting off-centre also moves sideways.
  o->transform().localPosition = {0, TitleManager::PANEL_SLIDE_FROM_Y, 0};
  engine::tween::LocalMove(*o, rest, TitleManager::PANEL_SLIDE_TIME);
}

}  // namespace title
