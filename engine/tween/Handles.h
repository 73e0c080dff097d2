// Handles to running tweens and sequences. A handle is a weak reference: once its tween has finished or was
// killed, every call on it does nothing. Configure a tween in the frame that makes it; it starts counting on the
// next frame, and reads its start values when its delay is over.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Node.h"

namespace engine::tween {

class HandleBase {
 public:
  HandleBase() = default;
  explicit HandleBase(std::weak_ptr<Node> node) : node_(std::move(node)) {}

  // Not finished and not killed.
  bool IsActive() const;
  // Delay plus every loop, in seconds (infinite for endless loops; 0 for an empty handle).
  double Duration() const;
  // Stops at once. With `complete`, first jumps to the end, setting the end values and calling back.
  void Kill(bool complete = false) const;
  std::shared_ptr<Node> node() const { return node_.lock(); }

 protected:
  std::weak_ptr<Node> node_;
};

template <class Self>
class Handle : public HandleBase {
 public:
  using HandleBase::HandleBase;

  Self& SetDelay(float seconds);
  // True: counts real time, unaffected by the time scale (top-level tweens and sequences only).
  Self& SetUpdate(bool unscaled);
  Self& SetId(std::string id);
  // Ties the tween to an owner besides its target: it stops quietly when the owner goes.
  Self& SetLink(const Trackable& owner);
  // After every frame in which it moved.
  Self& OnUpdate(std::function<void()> fn);
  Self& OnComplete(std::function<void()> fn);

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public Handle<Tween> {
 public:
  using Handle::Handle;

  Tween& SetEase(Ease ease);
  // count -1 repeats forever; OnComplete then waits for Kill(true).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // The end is taken as an offset from the value the tween starts from.
  Tween& SetRelative(bool relative = true);
};

// Append places after everything so far; Join runs together with the most recently placed tween or callback.
// A tween joins a sequence only in the frame it was made, before it runs on its own; set its delay, loops and
// ease before adding it. Nested delays count: a tween with a delay of 0.5 s appended at 1 s starts at 1.5 s.
class Sequence : public Handle<Sequence> {
 public:
  using Handle::Handle;

  Sequence& Append(const HandleBase& tween);
  Sequence& Join(const HandleBase& tween);
  Sequence& Insert(float at, const HandleBase& tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything placed so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& JoinCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);
  // Restarts from the beginning `count` times (-1: forever, top-level only).
  Sequence& SetLoops(int count);

 private:
  Sequence& Place(double start, std::shared_ptr<Node> child);
  double End() const;
  double LastStart() const;
};

}  // namespace engine::tween
