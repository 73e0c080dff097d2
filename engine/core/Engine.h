// The headless engine: object lifecycle, scenes, time, routines, delayed calls and the frame loop.
// One Engine is current at a time; game code reaches it through Engine::Get().
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/AsyncLoad.h"
#include "engine/core/Component.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// A function that builds an object subtree under the given parent ("prefab").
using Template = std::function<void(Object&)>;
using SceneBuilder = std::function<void(Scene&)>;

class Engine {
 public:
  struct Options {
    std::filesystem::path assetDir;
    std::filesystem::path prefsFile;  // empty: preferences in memory only
    Prefs::Journal prefsJournal = Prefs::Journal::WriteAhead;
  };

  Engine();
  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool HasCurrent();

  // One frame, in the order of Phase.
  void Step(float dt);

  Time& time() { return time_; }
  Random& random() { return random_; }
  Resources& resources() { return resources_; }
  Prefs& prefs() { return *prefs_; }

  // Services outside the core (audio, platform, input, ...) register themselves by type.
  template <class S>
  void Provide(S* service) {
    services_[typeid(S)] = service;
  }
  template <class S>
  S* Find() const {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second);
  }
  template <class S>
  S& Require() const;

  void AddSystem(FrameSystem* system) { systems_.push_back(system); }
  void RemoveSystem(FrameSystem* system);
  void SetScenePreparer(ScenePreparer* preparer) { preparer_ = preparer; }

  // --- scenes
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Switches at the end of this frame.
  void LoadScene(std::string_view name);
  // Loads over the following frames; see AsyncLoad.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  // Keeps the object's root alive across scene changes.
  void DontDestroyOnLoad(Object& object);

  // --- objects
  Object& Instantiate(const Template& tmpl, Object& parent, std::string name = "");
  void Destroy(Object& object);
  void Destroy(Component& component);

  // First live, active and enabled component of class T (or derived) in the loaded scenes.
  template <class T>
  T* FindFirst() const {
    T* found = nullptr;
    for (const Scene* scene : {persistent_.get(), active_.get()}) {
      if (!scene) continue;
      scene->ForEachObject(
          [&](Object& o) {
            if (found || o.destroyed() || !o.activeInHierarchy()) return;
            for (const auto& c : o.components())
              if (auto* t = ComponentCast<T>(c.get()); t && t->enabled && !c->destroyPending_) {
                found = t;
                return;
              }
          },
          false);
      if (found) break;
    }
    return found;
  }
  // First active object whose name or path ending matches.
  Object* FindObject(std::string_view nameOrPath) const;
  template <class Fn>
  void ForEachLiveObject(Fn&& fn) const {
    for (const Scene* scene : {persistent_.get(), active_.get()})
      if (scene) scene->ForEachObject(fn, true);
  }

  // --- timing
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(Component& owner);
  // Calls fn after the delay. An owner, when given, cancels the call by going away.
  void DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false, const Trackable* owner = nullptr);
  size_t runningRoutines() const { return routines_.size(); }

  // Internal: components announce themselves when added; objects that become active wake theirs.
  void OnComponentAdded(Component& component);
  void MarkWakeDirty();
  // Wakes every pending component whose scene is live and whose object is active.
  void WakePending();

 private:
  struct RoutineEntry {
    Ref<Component> owner;
    Routine routine;
    uint64_t startFrame;
    bool stopped = false;
  };
  struct Delayed {
    double remaining;
    bool unscaled;
    std::function<void()> fn;
    bool owned;
    std::weak_ptr<char> owner;
    uint64_t startFrame;
  };

  void RunSystems(Phase phase);
  void RunStarts();
  void RunUpdates();
  void RunRoutines();
  void RunDelayedCalls();
  void RunSceneSwitch();
  void RunDestroys();
  void Activate(std::unique_ptr<Scene> scene);
  std::unique_ptr<Scene> Build(const std::string& name);
  void DestroyNow(Object& object);
  void CallOnDestroy(Object& object);

  static Engine* current_;
  Engine* previous_;
  Time time_;
  Random random_;
  Resources resources_;
  std::unique_ptr<Prefs> prefs_;
  std::map<std::type_index, void*> services_;
  std::vector<FrameSystem*> systems_;
  ScenePreparer* preparer_ = nullptr;

  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pendingLoad_;
  std::shared_ptr<AsyncLoad> asyncLoad_;

  std::vector<Ref<Component>> pendingAwake_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> starting_;  // RunStarts' pass over pendingStart_
  std::vector<Component*> updating_;      // RunUpdates' components of this frame
  std::vector<Ref<Object>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<Delayed>> delayed_;
  bool waking_ = false;
  bool wakeDirty_ = false;  // something was added or shown since the last pass
};

}  // namespace engine

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <cstdio>

template <class S>
S& engine::Engine::Require() const {
  S* s = Find<S>();
  if (!s) {
    const std::string message = "Engine: no " + TypeName<S>() + " service";
    Log::Error(message);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
  }
  return *s;
}
