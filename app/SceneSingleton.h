// Controllers that exist once per scene and are reached by their type through Instance().
//
// SceneSingleton<T>: a second component of the class is destroyed when it wakes; an object flagged with
// dontDestroyOnLoad survives scene changes. `Base`, a component class, is what T is besides (an interface the
// scene content hands to T's users). SceneSingleton2<T>: runs Init once on the first lookup that finds it;
// a second component is only reported.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace app {

// Logged after the class name when no live component of a singleton class exists.
inline constexpr const char* kNoInstanceSentence = "がアタッチされているオブジェクトがシーン内に存在しません";

template <class T, class Base = engine::Component>
class SceneSingleton : public Base {
  static_assert(std::is_base_of_v<engine::Component, Base>);

 public:
  bool dontDestroyOnLoad = false;

  static T* Instance() {
    if (T* live = instance.get()) return live;
    instance = engine::Ref<T>(engine::Engine::Get().FindFirst<T>());
    if (!instance) engine::Log::Error(engine::TypeName<T>() + " " + kNoInstanceSentence);
    return instance.get();
  }

  // Scene-start step. Derived classes that override Awake call this first.
  void Awake() override {
    if (Instance() != static_cast<T*>(this)) engine::Engine::Get().Destroy(*this);
    if (dontDestroyOnLoad) engine::Engine::Get().DontDestroyOnLoad(this->object());
  }

 private:
  static inline engine::Ref<T> instance;
};

// A component with an init-once hook.
class ComponentWithInit : public engine::Component {
 public:
  virtual void Init() {}
  virtual void SceneStart() {}
  void InitIfNeeded() {
    if (_isInitialized) return;
    Init();
    _isInitialized = true;
  }
  bool isInitialized() const { return _isInitialized; }

  void Awake() override { SceneStart(); }

 private:
  bool _isInitialized = false;
};

template <class T>
class SceneSingleton2 : public ComponentWithInit {
 public:
  static T* Instance() {
    if (T* live = _instance.get()) return live;
    _instance = engine::Ref<T>(engine::Engine::Get().FindFirst<T>());
    if (!_instance) {
      engine::Log::Error(engine::TypeName<T>() + " is nothing");
    } else {
      _instance->InitIfNeeded();
    }
    return _instance.get();
  }

  void SceneStart() override {
    if (Instance() != static_cast<T*>(this)) engine::Log::Error(engine::TypeName<T>() + " is duplicated");
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace app
