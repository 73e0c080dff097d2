// Routines: C++20 coroutines that wait across frames. A routine is owned by a component and dies with it.
//
//   Routine Blink() {
//     for (int i = 0; i < 3; ++i) { Show(); co_await Wait(0.2f); Hide(); co_await NextFrame(); }
//   }
//   StartRoutine(Blink());
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "compat/Coroutine.h"

namespace engine {

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What the routine waits for before it is resumed.
  struct WaitState {
    double seconds = 0;     // remaining; <= 0 with no other condition means "next frame"
    bool realtime = false;  // counts unscaled time
    std::function<bool()> until;
    Handle child;  // a nested routine that must finish first (owned by the awaiting frame)
  };

  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  // Runs until the first wait (used when the routine is started).
  void Begin();
  // Advances the waits by one frame and resumes the routine when its wait is over.
  void Tick(double dt, double unscaledDt);

  // Awaiting a routine runs it as a nested step.
  bool await_ready() const noexcept { return done(); }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> parent) {
    handle_.resume();
    Rethrow(handle_);
    if (handle_.done()) return false;
    parent.promise().wait = WaitState{};
    parent.promise().wait.child = handle_;
    return true;
  }
  void await_resume() const noexcept {}

 private:
  static void Rethrow(Handle h);
  static bool TickHandle(Handle h, double dt, double unscaledDt);
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitAwaitable {
  Routine::WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(state); }
  void await_resume() const noexcept {}
};

// Resumes on the first frame at which `seconds` of game time (scaled) have passed.
inline WaitAwaitable Wait(float seconds) { return {{seconds, false, {}, {}}}; }
// Same in real time, unaffected by the time scale.
inline WaitAwaitable WaitRealtime(float seconds) { return {{seconds, true, {}, {}}}; }
// Resumes on the next frame.
inline WaitAwaitable NextFrame() { return {{0, false, {}, {}}}; }
// Resumes on the first frame at which the condition holds.
inline WaitAwaitable WaitUntil(std::function<bool()> condition) { return {{0, false, std::move(condition), {}}}; }

}  // namespace engine
