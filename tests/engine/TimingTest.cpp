// Routines and delayed calls: when they resume, time scale, and stopping with their owner.
#include <gtest/gtest.h>

#include "support/GameHarness.h"

namespace {

using engine::Routine;

// An empty component that owns the routines and delayed calls under test.
struct Host : engine::Component {};

class TimingTest : public ::testing::Test {
 protected:
  testing_support::GameHarness h;
  Host* host = nullptr;
  void SetUp() override {
    h.engine.RegisterScene("S", [](engine::Scene& s) { s.CreateRoot("Host").AddComponent<Host>(); });
    h.engine.LoadScene("S");
    h.Frames(1);
    // The scene owns the component, so this pointer is valid only until a test destroys the
    // object.
    host = h.engine.FindFirst<Host>();
  }
};

// The counter is held by reference for as long as the routine lives, so it has to outlast every
// frame that may resume it.
Routine WaitThenMark(float seconds, bool realtime, int& marks) {
  if (realtime) {
    co_await engine::WaitRealtime(seconds);
  } else {
    co_await engine::Wait(seconds);
  }
  ++marks;
}

TEST_F(TimingTest, WaitResumesOnTheFrameItsTimeIsUp) {
  int marks = 0;
  host->StartRoutine(WaitThenMark(0.5f, false, marks));
  // Half a second is 30 frames of 1/60 s: still waiting after 29, resumed on the next.
  h.Frames(29);
  EXPECT_EQ(marks, 0);
  h.Frames(1);
  EXPECT_EQ(marks, 1);
}

TEST_F(TimingTest, RoutineRunsToItsFirstWaitAtOnceAndNextFrameMeansNextFrame) {
  int steps = 0;
  auto body = [](int& s) -> Routine {
    ++s;
    co_await engine::NextFrame();
    ++s;
  };
  host->StartRoutine(body(steps));
  EXPECT_EQ(steps, 1);
  h.Frames(1);
  EXPECT_EQ(steps, 2);
}

TEST_F(TimingTest, NestedRoutineFinishesBeforeItsParentGoesOn) {
  std::vector<int> order;
  auto child = [](std::vector<int>& o) -> Routine {
    o.push_back(1);
    co_await engine::Wait(0.1f);
    o.push_back(2);
  };
  // The captured child is read through the lambda object when the routine runs, so both lambdas
  // have to stay alive until the routine has finished.
  auto parent = [&child](std::vector<int>& o) -> Routine {
    co_await child(o);
    o.push_back(3);
  };
  host->StartRoutine(parent(order));
  h.Wait(0.5);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimingTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
  int scaled = 0, realtime = 0, delayedScaled = 0, delayedUnscaled = 0;
  h.engine.time().timeScale = 0;
  host->StartRoutine(WaitThenMark(0.2f, false, scaled));
  host->StartRoutine(WaitThenMark(0.2f, true, realtime));
  host->Invoke(0.2f, [&] { ++delayedScaled; });
  // The last argument makes the delay count unscaled time, so this call fires although the scale
  // is zero.
  host->Invoke(
      0.2f, [&] { ++delayedUnscaled; }, true);
  h.Wait(1);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(delayedScaled, 0);
  EXPECT_EQ(realtime, 1);
  EXPECT_EQ(delayedUnscaled, 1);
}

TEST_F(TimingTest, RoutinesAndDelayedCallsStopWithTheirOwner) {
  int marks = 0, calls = 0;
  host->StartRoutine(WaitThenMark(0.2f, false, marks));
  host->Invoke(0.2f, [&] { ++calls; });
  h.engine.Destroy(host->object());
  // One second is well past the 0.2 s delays, so a call or routine that had survived its owner
  // would have shown by now.
  h.Wait(1);
  EXPECT_EQ(marks, 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(h.engine.runningRoutines(), 0u);
}

TEST_F(TimingTest, DeactivatingTheObjectStopsItsRoutines) {
  int marks = 0;
  host->StartRoutine(WaitThenMark(0.2f, false, marks));
  host->object().SetActive(false);
  // Shorter than the 0.2 s wait. The full second after reactivation shows that the routine was
  // ended, not merely paused.
  h.Wait(0.1);
  host->object().SetActive(true);
  h.Wait(1);
  EXPECT_EQ(marks, 0);
}

TEST_F(TimingTest, StopAllRoutinesFromInsideARoutineIsSafe) {
  int after = 0;
  auto body = [](Host& self, int& a) -> Routine {
    co_await engine::NextFrame();
    // The routine stops itself while its body is running, so its frame must last until the next
    // co_await. It is not resumed from there and the count stays 0.
    self.StopAllRoutines();
    co_await engine::NextFrame();
    ++a;
  };
  host->StartRoutine(body(*host, after));
  h.Frames(5);
  EXPECT_EQ(after, 0);
}

}  // namespace
