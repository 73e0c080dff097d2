/*
 * Hands work to the owning object or the current engine, passing itself along so routines and
 * delayed calls are tied to its lifetime.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
  // A component not yet attached has a null owner_ and reads as not active.
  return enabled && !destroyPending_ && owner_ && owner_->activeInHierarchy();
}

void Component::StartRoutine(Routine routine) { Engine::Get().StartRoutine(*this, std::move(routine)); }

void Component::StopAllRoutines() { Engine::Get().StopRoutines(*this); }

void Component::Invoke(float seconds, std::function<void()> fn, bool unscaled) {
  Engine::Get().DelayedCall(seconds, std::move(fn), unscaled, this);
}

}  // namespace engine
