/*
 * Waits for the delay, then hides the group and stops its input, unless it is gone by then.
 */
#include "scenes/LaunchCurtain.h"

namespace scenes {

void LaunchCurtain::Start() {
  Invoke(delay, [this] {
    engine::CanvasGroup* group = hud.get();
    if (!group) return;
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  });
}

}  // namespace scenes
