// A headless engine with recording audio and platform and a tween system, for engine and component tests; and
// the driving every harness shares: time at a fixed step, and taps the way the automation driver makes them.
// Tests of the game's scenes run the game itself under the same driving (SceneHarness.h).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Widgets.h"

namespace testing_support {

// The source tree's assets folder (set by the test build).
inline std::filesystem::path AssetDir() { return STARWINDOW_TEST_ASSET_DIR; }

// The engine and the services a headless run provides, without the game.
struct EngineRig {
  explicit EngineRig(std::filesystem::path prefsFile = {})
      : engine(engine::Engine::Options{AssetDir(), std::move(prefsFile)}),
        input(engine),
        audio(engine),
        tweens(engine) {
    engine::Log::SetStderr(false);
    engine.Provide<engine::PlatformServices>(&platform);
  }

  engine::LogCapture log;  // attached before the engine so it sees every line
  engine::Engine engine;
  engine::InputSystem input;
  engine::RecordingAudio audio;
  engine::tween::TweenSystem tweens;
  engine::RecordingPlatform platform;
};

// Drives a rig that has `log`, `engine`, `input`, `audio`, `tweens` and `platform`.
template <class Rig>
class Harness : public Rig {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  template <class... Args>
  explicit Harness(Args&&... args) : Rig(std::forward<Args>(args)...) {
    // A returning player: the first stage does not open the how-to-play pictures by itself.
    engine.prefs().SetInt("ASOBIKATA_SHOWN", 1);
  }

  using Rig::audio;
  using Rig::engine;
  using Rig::input;
  using Rig::log;
  using Rig::platform;
  using Rig::tweens;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  // Advances game time by whole frames (rounded to the nearest frame).
  void Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds / kDt))); }

  engine::Object* Find(const std::string& nameOrPath) const { return engine.FindObject(nameOrPath); }
  engine::Object& Get(const std::string& nameOrPath) const {
    engine::Object* o = Find(nameOrPath);
    if (!o) ADD_FAILURE() << "no active object " << nameOrPath;
    return *o;
  }
  template <class T>
  T& Get(const std::string& nameOrPath) const {
    engine::Object& o = Get(nameOrPath);
    T* c = o.GetComponent<T>();
    if (!c) ADD_FAILURE() << nameOrPath << " has no such component";
    return *c;
  }
  std::string Text(const std::string& nameOrPath) const { return Get<engine::Label>(nameOrPath).text; }
  // Every object of the loaded scenes, active or not, that the name or path ending matches: all a script could
  // mean by it.
  std::vector<engine::Object*> FindAll(const std::string& nameOrPath) const {
    std::vector<engine::Object*> all;
    engine.ForEachLiveObject([&](engine::Object& o) {
      if (!o.destroyed() && engine::PathMatches(o, nameOrPath)) all.push_back(&o);
    });
    return all;
  }
  // Whether the name or path ending means `object` and nothing else, as a script's command would take it.
  ::testing::AssertionResult MeansOnly(const std::string& nameOrPath, const engine::Object& object) const {
    const std::vector<engine::Object*> all = FindAll(nameOrPath);
    if (all.size() == 1 && all[0] == &object) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << nameOrPath << " means " << all.size() << " objects:";
    for (const engine::Object* o : all) failure << " " << o->Path();
    return failure << "; wanted " << object.Path();
  }

  // Press and release at a canvas point (two frames).
  void TapAt(engine::Vec2 p) {
    input.pointer().Queue(engine::Pointer::Kind::Press, p);
    Frames(1);
    input.pointer().Queue(engine::Pointer::Kind::Release, p);
    Frames(1);
  }
  // Taps the centre of the named object; fails the test when it is missing or inactive.
  bool Tap(const std::string& nameOrPath) {
    engine::Object* o = Find(nameOrPath);
    auto where = o ? input.CanvasPositionOf(*o) : std::nullopt;
    if (!where) {
      ADD_FAILURE() << "cannot tap " << nameOrPath;
      return false;
    }
    TapAt(*where);
    return true;
  }
  bool TapCell(int x, int y) { return Tap("Panel_" + std::to_string(x) + "_" + std::to_string(y)); }
};

using GameHarness = Harness<EngineRig>;

}  // namespace testing_support
