// Behaviour attached to an object. The engine calls Awake once the object is live and active, Start before
// the first Update, Update once per frame while enabled and active, and OnDestroy when it goes.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  Object& object() const { return *owner_; }
  Transform& transform() const;

  bool enabled = true;
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  // Marked for destruction (it goes at the end of the frame).
  bool destroyed() const { return destroyPending_; }

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  // The primary pointer was pressed over this object's collider (and not over the UI).
  virtual void OnPointerDown() {}

  // Starts a routine owned by this component; it runs to its first wait at once.
  void StartRoutine(Routine routine);
  void StopAllRoutines();
  // Calls fn after `seconds` of game time (or real time when unscaled); dropped if this component goes.
  void Invoke(float seconds, std::function<void()> fn, bool unscaled = false);

 private:
  friend class Object;
  friend class Engine;
  Object* owner_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool onDestroyCalled_ = false;
};

}  // namespace engine
