// std::stop_token, std::stop_source and std::jthread under the names compat::…, from the standard library where
// it has them, else a small equivalent (libc++ 13 of the web build has none). Without threads (a browser page
// without cross-origin isolation) kThreads is false and a jthread cannot start.
#pragma once

#include <version>

#if defined(__cpp_lib_jthread)
#include <stop_token>
#include <thread>
#else
#include <atomic>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>
#endif

namespace compat {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

#if defined(__cpp_lib_jthread)

using std::jthread;
using std::stop_source;
using std::stop_token;

#else

// A default-made token has no state and so never reports a stop; one from a stop_source shares
// that source's flag and keeps it alive after the source is gone.
class stop_token {
 public:
  stop_token() = default;
  bool stop_requested() const noexcept { return state_ && state_->load(); }
  bool stop_possible() const noexcept { return state_ != nullptr; }

 private:
  friend class stop_source;
  explicit stop_token(std::shared_ptr<std::atomic<bool> > state) : state_(std::move(state)) {}
  std::shared_ptr<std::atomic<bool> > state_;
};

class stop_source {
 public:
  stop_source() : state_(std::make_shared<std::atomic<bool> >(false)) {}
  stop_token get_token() const noexcept { return stop_token(state_); }
  // exchange gives back the old value, so the first request returns true and later ones return
  // false.
  bool request_stop() noexcept { return !state_->exchange(true); }
  bool stop_requested() const noexcept { return state_->load(); }

 private:
  std::shared_ptr<std::atomic<bool> > state_;
};

class jthread {
 public:
  jthread() noexcept = default;
  template <class F, class... Args>
  explicit jthread(F&& f, Args&&... args) {
    // A callable that can take a stop_token as its first argument gets this thread's own token, as
    // SolverTask's lambda does; any other is started with its arguments alone.
    if constexpr (std::is_invocable_v<std::decay_t<F>, stop_token, std::decay_t<Args>...>) {
      thread_ = std::thread(std::forward<F>(f), stop_.get_token(), std::forward<Args>(args)...);
    } else {
      thread_ = std::thread(std::forward<F>(f), std::forward<Args>(args)...);
    }
  }
  // The thread is asked to stop before the wait, so a callable that watches its token ends early.
  // Without the join, destroying a joinable std::thread would call std::terminate.
  ~jthread() {
    if (joinable()) {
      request_stop();
      join();
    }
  }
  jthread(jthread&&) noexcept = default;
  // The thread held so far is stopped and joined first, because assigning over a joinable
  // std::thread terminates the program. The stop source moves along with the thread, so that
  // request_stop reaches the one now held.
  jthread& operator=(jthread&& other) noexcept {
    if (joinable()) {
      request_stop();
      join();
    }
    thread_ = std::move(other.thread_);
    stop_ = std::move(other.stop_);
    return *this;
  }

  bool joinable() const noexcept { return thread_.joinable(); }
  void join() { thread_.join(); }
  bool request_stop() noexcept { return stop_.request_stop(); }
  stop_token get_stop_token() const noexcept { return stop_.get_token(); }

 private:
  stop_source stop_;
  std::thread thread_;
};

#endif

}  // namespace compat
