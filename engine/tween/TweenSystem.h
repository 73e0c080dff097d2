// Plays the tweens and sequences of one engine in the Tweens phase of each frame. A tween made during a frame
// starts counting on the next one, as routines and delayed calls do, and lands exactly on its end value.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FrameSystem.h"
#include "engine/tween/Node.h"

namespace engine::tween {

class TweenSystem : public FrameSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  void RunPhase(Phase phase) override;

  // Plays a new top-level node from the next frame on.
  void Add(std::shared_ptr<Node> node);

  // Stops every tween (top-level or inside a sequence) that animates or is linked to `target`; with `complete`
  // each first jumps to its end. Returns how many were stopped.
  int Kill(const Trackable& target, bool complete = false);
  int KillById(std::string_view id, bool complete = false);
  void KillAll();

  // Top-level tweens and sequences still playing.
  size_t playing() const;

 private:
  struct Root {
    std::shared_ptr<Node> node;
    uint64_t startFrame;
    double elapsed = 0;
  };
  int KillWhere(const std::function<bool(const Node&)>& match, bool complete);

  Engine& engine_;
  std::vector<Root> roots_;
};

// The tween system of the current engine.
TweenSystem& Tweens();

}  // namespace engine::tween
