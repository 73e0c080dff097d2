/*
 * Drives one node's playhead: Advance clamps the new time, checks the targets, captures start
 * values on first passing the delay, and lets RenderLoops split the step at cycle boundaries
 * before calling back. Callbacks may kill the node or a sequence around it, so Stopped is tested
 * again before work goes on. A false result means a target is gone, and it passes up through
 * enclosing sequences without their callbacks.
 */
#include "engine/tween/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::tween {

Target Target::Of(const Trackable& owner) {
  Target t;
  t.key_ = &owner;
  t.life_ = owner.LifeToken();
  if (const auto* object = dynamic_cast<const Object*>(&owner)) {
    t.object_ = object;
  } else if (const auto* component = dynamic_cast<const Component*>(&owner)) {
    t.component_ = component;
    t.object_ = &component->object();
  }
  return t;
}

bool Target::Alive() const {
  if (!key_) return true;
  // The token comes first: once it has expired, the raw pointers may dangle and must not be read.
  if (life_.expired()) return false;
  return !(object_ && object_->destroyed()) && !(component_ && component_->destroyed());
}

double Node::Span() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return delay + CycleDuration() * std::max(loops, 1);
}

bool Node::Stopped() const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->killed_) return true;
  return false;
}

int Node::LoopAt(double local) const {
  const int loop = static_cast<int>(std::floor(local / CycleDuration()));
  return loops < 0 ? loop : std::min(loop, std::max(loops, 1) - 1);
}

double Node::Mapped(int loop, double cycleTime) const {
  if (cycleTime < 0 || loopType != LoopType::Yoyo || loop % 2 == 0) return cycleTime;
  return CycleDuration() - cycleTime;
}

bool Node::Advance(double time) {
  if (done_ || Stopped()) return true;
  const double span = Span();
  // Snapping to the exact span lets later steps compare time == span. Time 0 still counts as
  // progress on a first run, because position_ starts at -1.
  time = time + kTimeEpsilon >= span ? span : std::max(time, 0.0);
  if (time <= position_) return true;
  if (!target.Alive() || !link.Alive()) return false;
  const double previous = position_;
  position_ = time;
  if (!Reached(time)) return true;
  if (!captured_) {
    captured_ = true;
    Capture();
  }
  if (!RenderLoops(previous, time)) return false;
  if (Stopped()) return true;
  if (onUpdate) onUpdate();
  if (time == span && !Stopped()) {
    done_ = true;
    if (onComplete) onComplete();
  }
  return true;
}

// With cycle 1, three restarting loops and no delay, a step from 0.5 to 2.25 renders 0.5 to 1,
// rewinds, renders a whole cycle, rewinds, and renders up to 0.25. A long frame thus skips no
// cycle, nor the callbacks nested in it.
bool Node::RenderLoops(double previous, double time) {
  const double cycle = CycleDuration();
  const bool fresh = !Reached(previous);
  const int count = std::max(loops, 1);
  if (cycle <= 0) {
    // An instant: each loop happens at once.
    for (int k = 0; k < count; ++k) {
      if (k > 0) RewindCycle();
      if (!Render(-1, 0)) return false;
      if (Stopped()) return true;
    }
    return true;
  }
  const bool atEnd = time == Span();
  const int last = atEnd ? count - 1 : LoopAt(Local(time));
  int loop = fresh ? 0 : LoopAt(Local(previous));
  double from = fresh ? -1 : Local(previous) - loop * cycle;
  for (; loop <= last; ++loop) {
    const double to = loop < last || atEnd ? cycle : Local(time) - loop * cycle;
    if (!Render(Mapped(loop, from), Mapped(loop, to))) return false;
    if (Stopped()) return true;
    if (loop < last && loopType == LoopType::Restart) RewindCycle();
    from = loopType == LoopType::Restart ? -1 : 0;
  }
  return true;
}

// captured_ stays set, so a replay uses the same start values, and position_ at -1 lets Advance
// accept time 0 again.
void Node::Rewind() {
  if (captured_ && Reached(position_) && !Stopped() && target.Alive() && link.Alive()) RewindCycle();
  position_ = -1;
  done_ = false;
}

bool Node::Complete() {
  // An infinite span has no end to jump to, so the current loop becomes the last: cycle 1 at
  // position 2.4 without delay gives loops 3.
  if (loops < 0) {
    loops = CycleDuration() > 0 ? LoopAt(Local(position_)) + 1 : 1;
  }
  return Advance(Span());
}

}  // namespace engine::tween
