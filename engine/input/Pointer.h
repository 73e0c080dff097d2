// The primary pointer (mouse or first touch) in reference canvas coordinates, with pressed-this-frame
// semantics. The front end or the automation driver queues events; the input system applies them each frame.
#pragma once

#include <deque>

#include "engine/core/Math.h"

namespace engine {

class Pointer {
 public:
  enum class Kind { Press, Release, Move };
  void Queue(Kind kind, Vec2 canvasPosition) { queue_.push_back({kind, canvasPosition}); }

  bool pressedThisFrame() const { return pressed_; }
  bool releasedThisFrame() const { return released_; }
  bool held() const { return held_; }
  Vec2 position() const { return position_; }
  // The press of this frame landed on the UI and does not reach the world.
  bool overUi() const { return overUi_; }

  // Applies queued events: at most one press and one release take effect per frame, so a tap spans two frames.
  void BeginFrame();
  void SetOverUi(bool over) { overUi_ = over; }

 private:
  struct Event {
    Kind kind;
    Vec2 position;
  };
  std::deque<Event> queue_;
  bool pressed_ = false, released_ = false, held_ = false, overUi_ = false;
  Vec2 position_{};
};

}  // namespace engine
