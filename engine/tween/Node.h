// The playhead model shared by single tweens and sequences. A node runs for its delay, then plays its cycle
// `loops` times; it reads its start values the first time its playhead passes the delay, and it stops quietly,
// without further callbacks, once a target it animates is gone.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace engine::tween {

enum class LoopType {
  Restart,  // every cycle plays from the start again
  Yoyo,     // every other cycle plays backwards
};

// Something a node depends on: the node stops when it is gone or its object is being destroyed.
class Target {
 public:
  Target() = default;
  // An object, a component (which also goes with its object), or any other tracked owner.
  static Target Of(const Trackable& owner);

  bool Is(const Trackable& t) const { return key_ == &t; }
  bool Alive() const;

 private:
  const Trackable* key_ = nullptr;
  std::weak_ptr<char> life_;
  const Object* object_ = nullptr;
  const Component* component_ = nullptr;
};

// Seconds within which a playhead counts as having reached a point in time.
inline constexpr double kTimeEpsilon = 1e-6;

class Node {
 public:
  virtual ~Node() = default;

  double delay = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;  // a top-level node counts real time
  std::string id;
  Target target;  // what the node animates
  Target link;    // a further owner it lives no longer than
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  // One cycle, without delay and loops.
  virtual double CycleDuration() const = 0;
  // Delay plus every loop; infinite for endless loops.
  double Span() const;

  // Moves the playhead forward to `time` seconds after the node's start (delay included). Returns false when a
  // target is gone: the caller then stops without calling back.
  bool Advance(double time);
  // Back before the start, showing the start values again (for a restarting loop of an enclosing sequence).
  void Rewind();
  // Jumps to the end (the end of the current cycle for endless loops), with callbacks.
  bool Complete();
  void Kill() { killed_ = true; }

  // Killed, or inside a killed sequence.
  bool Stopped() const;
  bool finished() const { return done_ || Stopped(); }
  // Whether the playhead has moved since the node was made (a running node cannot join a sequence).
  bool begun() const { return position_ >= 0; }
  Node* parent() const { return parent_; }
  void SetParent(Node* parent) { parent_ = parent; }
  bool Matches(const Trackable& t) const { return target.Is(t) || link.Is(t); }
  // Calls fn on this node and every node inside it.
  virtual void Visit(const std::function<void(Node&)>& fn) { fn(*this); }

 protected:
  // Reads the start values, once, when the node first runs.
  virtual void Capture() {}
  // Shows the cycle at `to` seconds, coming from `from` (negative when the cycle starts afresh).
  virtual bool Render(double from, double to) = 0;
  // Shows the start of the cycle again.
  virtual void RewindCycle() = 0;

 private:
  // Whether a playhead at `time` is past the delay, and where it is within the loops.
  bool Reached(double time) const { return time >= 0 && time + kTimeEpsilon >= delay; }
  double Local(double time) const { return std::max(time - delay, 0.0); }
  int LoopAt(double local) const;
  double Mapped(int loop, double cycleTime) const;
  bool RenderLoops(double previous, double time);

  Node* parent_ = nullptr;
  double position_ = -1;  // playhead; negative before the first advance
  bool captured_ = false;
  bool done_ = false;
  bool killed_ = false;
};

}  // namespace engine::tween
