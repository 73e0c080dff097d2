/*
 * Runs a game frame by frame: input first, then component wake-ups and updates, routines, delayed
 * calls, tweens, a scene switch, destroys and finally drawing. Work asked for during a frame is
 * mostly queued and carried out at its fixed place in Step, so that objects and lists are not
 * pulled away from code still using them. Components pass from the awake list to the start list,
 * and are updated only once started. The queues hold weak handles, which read as null once their
 * target is freed. Two scenes are live side by side: the active one, and a persistent one that
 * survives switches.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine() : Engine(Options{}) {}

// Engines nest: the one current until now is remembered and put back by the destructor, so they
// must be destroyed in the reverse order of their creation.
Engine::Engine(Options options)
    : previous_(current_),
      resources_(options.assetDir),
      prefs_(std::make_unique<Prefs>(options.prefsFile, options.prefsJournal)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  persistent_->engine_ = this;
  persistent_->live_ = true;
  current_ = this;
}

// OnDestroy runs for both scenes while routines, delayed calls and every object still exist. Only
// then are they freed, and current_ changes last so that Get() still finds this engine during the
// teardown.
Engine::~Engine() {
  for (Scene* scene : {active_.get(), persistent_.get()})
    if (scene)
      for (const auto& root : scene->roots()) CallOnDestroy(*root);
  routines_.clear();
  delayed_.clear();
  asyncLoad_.reset();
  active_.reset();
  persistent_.reset();
  current_ = previous_;
}

Engine& Engine::Get() {
  if (!current_) {
    Log::Error("Engine: used before an engine was created");
    std::abort();
  }
  return *current_;
}

bool Engine::HasCurrent() { return current_ != nullptr; }

void Engine::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

// Goes by index and reads the size anew each time, so a system added during a phase runs in that
// same phase.
void Engine::RunSystems(Phase phase) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->RunPhase(phase);
}

// dt is real time. With dt 0.02 and a timeScale of 0.5, game time moves by 0.01; at timeScale 0 it
// stands still while unscaled time goes on.
void Engine::Step(float dt) {
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.unscaledTime += dt;
  time_.time += time_.deltaTime;
  // Raised before anything runs: routines, delayed calls and async loads compare their stamp with
  // it to sit out the frame they were made in.
  ++time_.frameCount;

  RunSystems(Phase::Input);
  RunSystems(Phase::UiPress);
  RunSystems(Phase::ColliderTaps);
  WakePending();
  RunUpdates();
  RunSystems(Phase::Update);
  RunRoutines();
  RunSystems(Phase::Routines);
  RunDelayedCalls();
  RunSystems(Phase::DelayedCalls);
  prefs_->Retry(time_.unscaledTime);
  RunSystems(Phase::Tweens);
  RunSceneSwitch();
  RunSystems(Phase::SceneSwitch);
  RunDestroys();
  RunSystems(Phase::Destroy);
  // What became live this frame is set up before it is first drawn.
  WakePending();
  RunStarts();
  RunSystems(Phase::Render);
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAdded(Component& component) {
  pendingAwake_.push_back(Ref<Component>(component));
  wakeDirty_ = true;
}

void Engine::MarkWakeDirty() { wakeDirty_ = true; }

// An Awake that instantiates objects comes back here; waking_ turns that inner call away and the
// outer loop picks up the new components, as adding them set wakeDirty_. They are therefore not
// yet awake when the inner Instantiate returns.
void Engine::WakePending() {
  if (waking_ || !wakeDirty_) return;
  waking_ = true;
  while (wakeDirty_) {
    wakeDirty_ = false;
    std::vector<Ref<Component>> batch;
    batch.swap(pendingAwake_);
    std::vector<Ref<Component>> keep;
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c || c->awoken_ || c->destroyPending_) continue;
      Scene* scene = c->object().scene();
      // Components of hidden objects, or of a scene still being built, wait here until something
      // marks the list dirty again.
      if (!scene || !scene->live() || !c->object().activeInHierarchy()) {
        keep.push_back(ref);
        continue;
      }
      c->awoken_ = true;
      c->Awake();  // may add components or show objects, which marks the list dirty again
      pendingStart_.push_back(ref);
    }
    // pendingAwake_ now holds only what was added during this batch; it goes behind the components
    // that have waited longer.
    keep.insert(keep.end(), pendingAwake_.begin(), pendingAwake_.end());
    pendingAwake_.swap(keep);
  }
  waking_ = false;
}

void Engine::RunStarts() {
  // A scene keeps many components waiting (hidden or disabled), and most passes start none: then the list
  // stays as it is. Otherwise the handles move between the two lists.
  const auto waits = [](const Ref<Component>& ref) {
    // Dead or already started entries count as not waiting, so they trigger the full pass below,
    // which drops them.
    const Component* c = ref.get();
    return c && !c->started_ && !(c->enabled && c->isActiveAndEnabled());
  };
  if (std::all_of(pendingStart_.begin(), pendingStart_.end(), waits)) return;
  // A Start may instantiate objects, which appends to pendingStart_; the swap keeps that away from
  // the list being walked. Those components start on the next pass.
  starting_.swap(pendingStart_);
  for (auto& ref : starting_) {
    Component* c = ref.get();
    if (!c || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      pendingStart_.push_back(std::move(ref));
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  starting_.clear();
}

void Engine::RunUpdates() {
  // Start runs before a component's first Update; components that appear after it start before the draw.
  RunStarts();
  // Plain pointers: nothing is freed before the frame's destroys, and a component destroyed meanwhile reads as
  // not active.
  updating_.clear();
  // Collected first and called afterwards, so an Update may add objects without disturbing the
  // walk; the newcomers get their first Update next frame.
  ForEachLiveObject([&](Object& o) {
    if (o.destroyed()) return;
    for (const auto& c : o.components())
      if (c->started_ && !c->destroyPending_) updating_.push_back(c.get());
  });
  for (Component* c : updating_)
    if (c->isActiveAndEnabled()) c->Update();
}

// ---------------------------------------------------------------- routines and delayed calls

void Engine::StartRoutine(Component& owner, Routine routine) {
  // Only an inactive object refuses a routine; a disabled component on an active object may still
  // start one.
  if (!owner.isActiveAndEnabled() && !owner.object().activeInHierarchy()) {
    Log::Warning("Routine not started: " + owner.object().name() + " is inactive");
    return;
  }
  auto entry =
      std::make_unique<RoutineEntry>(RoutineEntry{Ref<Component>(owner), std::move(routine), time_.frameCount});
  // Begin may start further routines and make routines_ grow. The entry lives on the heap, so this
  // pointer stays good where a reference into the list would not.
  RoutineEntry* raw = entry.get();
  routines_.push_back(std::move(entry));
  raw->routine.Begin();
}

// Only marks them, since a routine may stop its owner's routines from inside its own Tick;
// RunRoutines erases them afterwards.
void Engine::StopRoutines(Component& owner) {
  for (auto& e : routines_)
    if (e->owner.get() == &owner) e->stopped = true;
}

void Engine::RunRoutines() {
  const double dt = time_.deltaTime, udt = time_.unscaledDeltaTime;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->stopped || e->startFrame >= time_.frameCount) continue;
    Component* owner = e->owner.get();
    // Hiding the object ends its routines for good; they do not resume when it is shown again.
    if (!owner || owner->destroyPending_ || !owner->object().activeInHierarchy()) {
      e->stopped = true;
      continue;
    }
    e->routine.Tick(dt, udt);
  }
  std::erase_if(routines_, [](const auto& e) { return e->stopped || e->routine.done() || !e->owner; });
}

void Engine::DelayedCall(float seconds, std::function<void()> fn, bool unscaled, const Trackable* owner) {
  auto d = std::make_unique<Delayed>();
  d->remaining = seconds;
  d->unscaled = unscaled;
  d->fn = std::move(fn);
  // Tells a call without an owner from one whose owner is gone, as an empty token reads as expired
  // too.
  d->owned = owner != nullptr;
  if (owner) d->owner = owner->LifeToken();
  d->startFrame = time_.frameCount;
  delayed_.push_back(std::move(d));
}

void Engine::RunDelayedCalls() {
  std::vector<std::unique_ptr<Delayed>> due;
  for (auto& d : delayed_) {
    if (d->owned && d->owner.expired()) {
      d.reset();
      continue;
    }
    if (d->startFrame >= time_.frameCount) continue;
    // A call for 0.05 s at 0.02 s a frame is left at 0.03, 0.01 and then -0.01, so it runs on the
    // third frame after the one that queued it.
    d->remaining -= d->unscaled ? time_.unscaledDeltaTime : time_.deltaTime;
    if (d->remaining <= 1e-6) due.push_back(std::move(d));
  }
  std::erase_if(delayed_, [](const auto& d) { return !d; });
  // Due calls have left delayed_ by now, so fn may queue new ones. The owner is checked again
  // because an earlier call may have freed it.
  for (auto& d : due)
    if (!d->owned || !d->owner.expired()) d->fn();
}

// ---------------------------------------------------------------- objects

Object& Engine::Instantiate(const Template& tmpl, Object& parent, std::string name) {
  // The template fills the object before anything wakes, so each Awake sees it complete.
  Object& o = parent.AddChild(std::move(name));
  if (tmpl) tmpl(o);
  WakePending();
  return o;
}

void Engine::Destroy(Object& object) {
  if (object.destroyPending_) return;
  std::vector<Object*> stack{&object};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    for (const auto& child : o->children()) stack.push_back(child.get());
  }
  // The whole subtree is marked, but only its top is queued, because freeing the top takes the
  // children along.
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  destroyComponents_.emplace_back(component);
}

void Engine::CallOnDestroy(Object& object) {
  for (const auto& c : object.components())
    if (!c->onDestroyCalled_) {
      // Set before the call so OnDestroy runs once at most; a component that never awoke gets
      // none.
      c->onDestroyCalled_ = true;
      c->destroyPending_ = true;
      if (c->awoken_) c->OnDestroy();
    }
  for (size_t i = 0; i < object.children().size(); ++i) CallOnDestroy(*object.children()[i]);
}

void Engine::DestroyNow(Object& object) {
  CallOnDestroy(object);
  if (Object* parent = object.parent()) {
    parent->DetachChild(object);
  } else if (Scene* scene = object.scene()) {
    scene->Release(object);
  }
}

void Engine::RunDestroys() {
  std::vector<Ref<Component>> comps;
  // Components go first, so an object destroyed by one of their OnDestroy calls still goes in this
  // pass. A component destroyed meanwhile waits for the next frame.
  comps.swap(destroyComponents_);
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c) continue;
    if (!c->onDestroyCalled_) {
      c->onDestroyCalled_ = true;
      if (c->awoken_) c->OnDestroy();
    }
    auto& list = c->owner_->components_;
    std::erase_if(list, [&](const auto& owned) { return owned.get() == c; });
  }
  std::vector<Ref<Object>> objs;
  objs.swap(destroyObjects_);
  for (auto& ref : objs)
    if (Object* o = ref.get()) DestroyNow(*o);
}

void Engine::DontDestroyOnLoad(Object& object) {
  Object* root = &object;
  while (root->parent()) root = root->parent();
  Scene* scene = root->scene();
  if (!scene || scene == persistent_.get()) return;
  if (auto owned = scene->Release(*root)) persistent_->Adopt(std::move(owned));
}

Object* Engine::FindObject(std::string_view nameOrPath) const {
  for (const Scene* scene : {active_.get(), persistent_.get()})
    if (scene)
      if (Object* o = scene->FindObject(nameOrPath)) return o;
  return nullptr;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void Engine::LoadScene(std::string_view name) {
  // Only notes the name, so the caller's scene lives on until RunSceneSwitch. A later call in the
  // same frame wins, and a pending async load is dropped.
  pendingLoad_ = std::string(name);
  asyncLoad_.reset();
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
  if (asyncLoad_) Log::Warning("Scene load of " + asyncLoad_->sceneName() + " replaced by " + std::string(name));
  asyncLoad_ = std::make_shared<AsyncLoad>(std::string(name));
  asyncLoad_->requestFrame_ = time_.frameCount;
  return asyncLoad_;
}

std::unique_ptr<Scene> Engine::Build(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error("Scene " + name + " is not registered");
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(name);
  scene->engine_ = this;
  it->second(*scene);
  return scene;
}

void Engine::Activate(std::unique_ptr<Scene> scene) {
  if (active_) {
    // The old scene is gone before the new one becomes live, so Awake in the new scene cannot find
    // old objects.
    for (const auto& root : active_->roots()) CallOnDestroy(*root);
    active_.reset();
  }
  active_ = std::move(scene);
  active_->live_ = true;
  wakeDirty_ = true;
  WakePending();
}

void Engine::RunSceneSwitch() {
  if (!pendingLoad_.empty()) {
    // Emptied before building, so a LoadScene called while the new scene wakes is kept for the
    // next frame. A failed build leaves the current scene in place.
    std::string name = std::exchange(pendingLoad_, {});
    if (auto scene = Build(name)) Activate(std::move(scene));
    return;
  }
  if (!asyncLoad_) return;
  AsyncLoad& load = *asyncLoad_;
  if (load.requestFrame_ == time_.frameCount) return;
  const bool atOnce = load.atOnce && preparer_ && preparer_->TakesWholeScenes();
  const bool built = load.scene_ != nullptr;
  if (!built) {
    load.scene_ = Build(load.sceneName_);
    if (!load.scene_) {
      asyncLoad_.reset();
      return;
    }
    load.scene_->ForEachObject([&](Object&) { ++load.toPrepare_; });
  }
  // built tells whether the scene existed before this frame: building and preparing fall on
  // separate frames, unless the load is at once.
  if ((built || atOnce) && load.prepared_ < load.toPrepare_) {
    // Prepare the next batch of objects for drawing.
    const size_t batch = atOnce ? load.toPrepare_ : preparer_ ? std::max<size_t>(1, preparer_->BatchSize()) : 256;
    size_t index = 0, end = load.prepared_ + batch;
    // Each batch walks the whole scene and picks its index range, so it relies on the object order
    // staying the same between frames.
    load.scene_->ForEachObject([&](Object& o) {
      if (index >= load.prepared_ && index < end && preparer_) preparer_->Prepare(o);
      ++index;
    });
    load.prepared_ = std::min(end, load.toPrepare_);
  }
  const float share = load.toPrepare_ ? static_cast<float>(load.prepared_) / load.toPrepare_ : 1.0f;
  // With 250 of 1000 objects prepared this gives 0.1 + 0.8 * 0.25 = 0.3; it stays at 0.9 until
  // activation.
  load.progress_ = 0.1f + 0.8f * share;
  if (load.prepared_ < load.toPrepare_ || !load.allowSceneActivation) return;
  if (preparer_ && !preparer_->Settled()) return;
  auto keep = asyncLoad_;  // the handle outlives the switch for whoever holds it
  Activate(std::move(load.scene_));
  keep->progress_ = 1.0f;
  keep->done_ = true;
  // An Awake in the new scene may already have asked for another load, which must not be cleared
  // here.
  if (asyncLoad_ == keep) asyncLoad_.reset();
}

}  // namespace engine
