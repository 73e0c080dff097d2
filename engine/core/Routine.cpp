#include "engine/core/Routine.h"

namespace engine {

namespace {
// Float time steps accumulate rounding; a wait that is this close to over counts as over.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Routine::Rethrow(Handle h) {
  if (h && h.promise().error) std::rethrow_exception(std::exchange(h.promise().error, nullptr));
}

void Routine::Begin() {
  if (done()) return;
  handle_.resume();
  Rethrow(handle_);
}

void Routine::Tick(double dt, double unscaledDt) {
  if (!done()) TickHandle(handle_, dt, unscaledDt);
}

// Returns true when the routine `h` has finished.
bool Routine::TickHandle(Handle h, double dt, double unscaledDt) {
  WaitState& wait = h.promise().wait;
  bool ready;
  if (wait.child) {
    ready = wait.child.done() || TickHandle(wait.child, dt, unscaledDt);

  } else if (wait.until) {
    ready = wait.until();
  } else {
    wait.seconds -= wait.realtime ? unscaledDt : dt;
    ready = wait.seconds <= kTimeEpsilon;
  }
  if (!ready) return false;
  wait = WaitState{};
  h.resume();
  Rethrow(h);
  return h.done();
}

}  // namespace engine
