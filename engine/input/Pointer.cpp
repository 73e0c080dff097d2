/*
 * Plays queued events into per-frame state, stopping before a second press or release. That event
 * waits for the next frame, while moves queued before it still update the position.
 */
#include "engine/input/Pointer.h"

namespace engine {

void Pointer::BeginFrame() {
  pressed_ = released_ = false;
  overUi_ = false;
  while (!queue_.empty()) {
    const Event e = queue_.front();
    if (e.kind == Kind::Press) {
      if (pressed_ || released_) break;  // next frame
      pressed_ = held_ = true;
    } else if (e.kind == Kind::Release) {
      if (pressed_ || released_) break;
      released_ = true;
      held_ = false;
    }
    position_ = e.position;
    queue_.pop_front();
  }
}

}  // namespace engine
