// An engine with a tween system, stepped at a fixed 1/60 s, and a root object to animate.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace tween_test {

namespace tween = engine::tween;

constexpr float kDt = 1.0f / 60.0f;

// Frames needed for `seconds` at the fixed step.
constexpr int FramesFor(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

class TweenHarness : public ::testing::Test {
 protected:
  TweenHarness() { engine::Log::SetStderr(false); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  engine::Object& Root(const char* name) { return engine.persistentScene().CreateRoot(name); }

  engine::Engine engine;
  tween::TweenSystem tweens{engine};
  engine::Object& object = Root("Target");
};

}  // namespace tween_test
