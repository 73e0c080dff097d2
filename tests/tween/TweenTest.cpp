// Single tweens: when they start counting, where they end, how they read their start, and their options.
#include <functional>
#include <string>
#include <vector>

#include "TweenHarness.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace tween_test;
using engine::Color;
using engine::Vec3;
using tween::Ease;
using tween::LoopType;
using tween::RotateMode;

// Adds nothing to the harness; it gives the single-tween tests a suite name of their own.
class TweenTest : public TweenHarness {};

// Each kind of tween, started on fresh targets; `check` reads whether the target holds the exact end value.
struct EndCase {
  const char* name;
  std::function<void(engine::Object&)> start;
  std::function<bool(engine::Object&)> atEnd;
};

// Values are compared with ==, so each atEnd has to repeat the very literals its tween was given.
// Axes a tween leaves alone must keep the position set by the test, (0.3, 0.2, 0): MoveY, for
// example, ends at x 0.3. A turn to 360 must read 360 afterwards and not wrap to 0.
const EndCase kEnds[] = {
    {"Move",
     [](auto& o) {
       tween::Move(o, {1.1f, -2.3f, 0.7f}, 0.5f);
     },
     [](auto& o) {
       return o.transform().position() == Vec3{1.1f, -2.3f, 0.7f};
     }},
    {"MoveY", [](auto& o) { tween::MoveY(o, -3.55f, 0.5f); },
     [](auto& o) {
       return o.transform().position() == Vec3{0.3f, -3.55f, 0};
     }},
    {"LocalMove",
     [](auto& o) {
       tween::LocalMove(o, {-960, 12, 0}, 0.5f);
     },
     [](auto& o) {
       return o.transform().localPosition == Vec3{-960, 12, 0};
     }},
    {"LocalMoveX", [](auto& o) { tween::LocalMoveX(o, 710, 0.5f).SetEase(Ease::OutBounce); },
     [](auto& o) {
       return o.transform().localPosition == Vec3{710, 0.2f, 0};
     }},
    {"LocalMoveZ", [](auto& o) { tween::LocalMoveZ(o, -1, 0.5f).SetEase(Ease::OutElastic); },
     [](auto& o) {
       return o.transform().localPosition == Vec3{0.3f, 0.2f, -1};
     }},
    {"ScaleUniform", [](auto& o) { tween::Scale(o, 4.2f, 0.5f); },
     [](auto& o) {
       return o.transform().localScale == Vec3{4.2f, 4.2f, 4.2f};
     }},
    {"ScalePerAxis",
     [](auto& o) {
       tween::Scale(o, Vec3{1.08f, 1.08f, 0}, 0.5f).SetEase(Ease::OutElastic);
     },
     [](auto& o) {
       return o.transform().localScale == Vec3{1.08f, 1.08f, 0};
     }},
    {"FadeSprite", [](auto& o) { tween::Fade(*o.template GetComponent<engine::SpriteRenderer>(), 0.7f, 0.5f); },
     [](auto& o) {
       // The parameter's type is deduced, so the compiler needs the word "template" before a
       // member template with explicit arguments. Red, green and blue must stay at 1 while alpha
       // changes.
       return o.template GetComponent<engine::SpriteRenderer>()->color == Color{1, 1, 1, 0.7f};
     }},
    {"Tint",
     [](auto& o) { tween::Tint(*o.template GetComponent<engine::SpriteRenderer>(), Color::Hex(0xcfa6ee), 0.5f); },
     [](auto& o) { return o.template GetComponent<engine::SpriteRenderer>()->color == Color::Hex(0xcfa6ee); }},
    {"FadeGroup", [](auto& o) { tween::Fade(*o.template GetComponent<engine::CanvasGroup>(), 0.1f, 0.5f); },
     [](auto& o) { return o.template GetComponent<engine::CanvasGroup>()->alpha == 0.1f; }},
    {"Path",
     [](auto& o) {
       tween::Path(o, {{1.17f, 1.96f, 0}, {-0.515f, 0.84f, 0}}, 0.5f);
     },
     [](auto& o) {
       return o.transform().position() == Vec3{-0.515f, 0.84f, 0};
     }},
    {"LocalJump",
     [](auto& o) {
       tween::LocalJump(o, {2, 0.2f, 0}, 50, 2, 0.5f);
     },
     [](auto& o) {
       // Start and end share y 0.2, so any height left over from the jump on the last frame would
       // show.
       return o.transform().localPosition == Vec3{2, 0.2f, 0};
     }},
    {"RotateBeyond360", [](auto& o) { tween::Rotate(o, 360, 0.5f, RotateMode::Beyond360); },
     [](auto& o) { return o.transform().localRotation == 360.0f; }},
};

class TweenEnd : public TweenHarness, public ::testing::WithParamInterface<EndCase> {};

// The components are added before the tween starts because the sprite and group cases dereference
// them. After 29 of 30 frames the end value must not be there yet; the 30th has to set it and also
// take the tween off the playing count.
TEST_P(TweenEnd, LandsExactlyOnItsEndValueOnTheLastFrameAndNotBefore) {
  object.transform().localPosition = {0.3f, 0.2f, 0};
  object.AddComponent<engine::SpriteRenderer>();
  object.AddComponent<engine::CanvasGroup>();
  GetParam().start(object);
  Frames(FramesFor(0.5) - 1);
  EXPECT_FALSE(GetParam().atEnd(object));
  EXPECT_EQ(tweens.playing(), 1u);
  Frames(1);
  EXPECT_TRUE(GetParam().atEnd(object));
  EXPECT_EQ(tweens.playing(), 0u);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, TweenEnd, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// Both are made before the first frame and last 0.5 s, so both fire on frame 30. The order within
// that frame is fixed as well: the delayed call comes before the tween.
TEST_F(TweenTest, StartsCountingOnTheFrameAfterItWasMadeLikeADelayedCall) {
  std::vector<std::string> order;
  tween::LocalMoveX(object, 1, 0.5f).OnComplete([&] {
    order.push_back("tween@" + std::to_string(engine.time().frameCount));
  });
  engine.DelayedCall(0.5f, [&] { order.push_back("call@" + std::to_string(engine.time().frameCount)); });
  Frames(FramesFor(0.5));
  EXPECT_EQ(order, (std::vector<std::string>{"call@30", "tween@30"}));
}

TEST_F(TweenTest, MadeDuringAFrameItWaitsForTheNextOne) {
  struct Mover : engine::Component {
    void Update() override {
      // Update runs every frame; without this guard each one would start another tween on the same
      // object.
      if (started) return;
      started = true;
      tween::LocalMoveX(object(), 1, 1).SetEase(Ease::Linear);
    }
    bool started = false;
  };
  object.AddComponent<Mover>();
  Frames(1);
  EXPECT_EQ(object.transform().localPosition.x, 0.0f);
  Frames(1);
  // The tween is made in frame 1 and takes its first step, 1/60 of the way, in frame 2.
  EXPECT_NEAR(object.transform().localPosition.x, 1.0f / 60, 1e-6f);
}

TEST_F(TweenTest, ReadsItsStartWhenItStartsRunningNotWhenMade) {
  tween::LocalMoveX(object, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  object.transform().localPosition.x = 5;
  Frames(FramesFor(0.25));
  object.transform().localPosition.x = 6;  // still in the delay: this is where it starts from
  // This brings the total to 1 s: 0.5 s of delay and half of the 1 s move. From 6 towards 10 that
  // gives 8; a start of 5 would give 7.5, and the 0 in place when the tween was made would give 5.
  Frames(FramesFor(0.25) + FramesFor(0.5));
  EXPECT_NEAR(object.transform().localPosition.x, 8.0f, 1e-3f);
}

TEST_F(TweenTest, UsesOutQuadUnlessToldOtherwise) {
  tween::LocalMoveX(object, 1, 1);
  Frames(FramesFor(0.5));
  // OutQuad at one half is 1 - 0.5 * 0.5 = 0.75, where a linear ease would give 0.5.
  EXPECT_NEAR(object.transform().localPosition.x, 0.75f, 1e-4f);
}

struct RotateCase {
  const char* name;
  float start, end;
  RotateMode mode;
  float halfway;  // with a linear ease
};

// Beyond360 goes straight from number to number, so 350 to 10 passes 180. Shortest takes the
// smaller turn: 350 to 10 is +20 degrees, so halfway reads 360, and 0 to 720 is no turn at all, so
// halfway is still 0.
const RotateCase kRotations[] = {
    {"FullTurn", 0, 360, RotateMode::Beyond360, 180},
    {"TwoTurns", 0, 720, RotateMode::Beyond360, 360},
    {"BackwardsThroughZero", 350, 10, RotateMode::Beyond360, 180},
    {"ShortestAcrossZero", 350, 10, RotateMode::Shortest, 360},
    {"ShortestNegative", 10, -80, RotateMode::Shortest, -35},
    {"ShortestIgnoresWholeTurns", 0, 720, RotateMode::Shortest, 0},
};

class Rotation : public TweenHarness, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(Rotation, TurnsTheWayItsModeSaysAndEndsOnTheAngleAskedFor) {
  const RotateCase& c = GetParam();
  object.transform().localRotation = c.start;
  tween::Rotate(object, c.end, 1, c.mode).SetEase(Ease::Linear);
  Frames(FramesFor(0.5));
  EXPECT_NEAR(object.transform().localRotation, c.halfway, 0.01f);
  Frames(FramesFor(0.5));
  // The angle asked for is written exactly, even where the turn arrives at an equivalent one: 350
  // turned by +20 is 370, but 10 must be stored.
  EXPECT_EQ(object.transform().localRotation, c.end);
}

INSTANTIATE_TEST_SUITE_P(Modes, Rotation, ::testing::ValuesIn(kRotations),
                         [](const auto& info) { return std::string(info.param.name); });

// The angle may not drop from one frame to the next, as it would if it were wrapped at 360. It
// crosses 360 once on the way to 720, which is why the count is 1 for two turns.
TEST_F(TweenTest, RotationBeyond360SpinsTwiceWithoutTurningBack) {
  tween::Rotate(object, 720, 1, RotateMode::Beyond360);
  float previous = 0;
  int turnsPassed = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    const float r = object.transform().localRotation;
    EXPECT_GE(r, previous);
    if (previous < 360 && r >= 360) ++turnsPassed;
    previous = r;
  }
  EXPECT_EQ(turnsPassed, 1);
  EXPECT_EQ(previous, 720.0f);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeStandsStill) {
  engine::Object& frozen = Root("Frozen");
  engine.time().timeScale = 0;
  tween::LocalMoveX(object, 1, 0.5f).SetUpdate(true);
  tween::LocalMoveX(frozen, 1, 0.5f);
  Frames(FramesFor(0.5));
  EXPECT_EQ(object.transform().localPosition.x, 1.0f);
  EXPECT_EQ(frozen.transform().localPosition.x, 0.0f);
  // The frozen tween has not moved, but it still counts as playing; only the unscaled one has
  // finished.
  EXPECT_EQ(tweens.playing(), 1u);
}

// The values given are distances here: x goes from 1 to 1 + 2 = 3 with y left at 2, and the angle
// from 90 to 90 + 720 = 810.
TEST_F(TweenTest, RelativeTweensAddToTheStart) {
  object.transform().localPosition = {1, 2, 0};
  object.transform().localRotation = 90;
  tween::LocalMoveX(object, 2, 0.5f).SetRelative();
  tween::Rotate(object, 720, 0.5f, RotateMode::Beyond360).SetRelative();
  Frames(FramesFor(0.5));
  EXPECT_EQ(object.transform().localPosition, (Vec3{3, 2, 0}));
  EXPECT_EQ(object.transform().localRotation, 810.0f);
}

TEST_F(TweenTest, FloatCallsBackOnEveryUpdateAndEndsOnTheTarget) {
  float tokuten = -1;
  int updates = 0;
  bool completed = false;
  tween::Float(object, 0, 87.5f, 0.5f, [&](float v) { tokuten = v; }).OnUpdate([&] { ++updates; }).OnComplete([&] {
    completed = true;
    // The setter has to deliver the final value before the completion callback runs, so code in
    // that callback can rely on it.
    EXPECT_EQ(tokuten, 87.5f);
  });
  Frames(FramesFor(0.5) + 5);
  // The 5 extra frames must add no updates: 30 frames of tween give exactly 30 calls.
  EXPECT_EQ(updates, FramesFor(0.5));
  EXPECT_TRUE(completed);
}

TEST_F(TweenTest, GetterSetterTweenReadsTheValueWhenItStarts) {
  float value = 3;
  tween::To(
      object, [&] { return value; }, [&](float v) { value = v; }, 5, 1)
      .SetEase(Ease::Linear);
  // Changed after the tween was made but before its first frame, so it runs from 1 to 5 and is at
  // 3 halfway. Reading the getter at creation would give 4.
  value = 1;
  Frames(FramesFor(0.5));
  EXPECT_NEAR(value, 3.0f, 1e-4f);
}

// The probe picks a moment in a later cycle, where the loop types can be told apart.
struct LoopCase {
  const char* name;
  int count;
  LoopType type;
  double probe;      // seconds after the start, inside a cycle
  float probeValue;  // linear ease from 0 to 1 over 0.6 s cycles
  float end;
};

// With 0.6 s cycles, 0.75 s is a quarter into the second one: Restart reads 0.25 and Yoyo, running
// backwards, 0.75. Yoyo ends at 0 after an even number of cycles and at 1 after an odd one.
const LoopCase kLoops[] = {
    {"RestartTwice", 2, LoopType::Restart, 0.75, 0.25f, 1},
    {"YoyoTwice", 2, LoopType::Yoyo, 0.75, 0.75f, 0},
    {"YoyoThrice", 3, LoopType::Yoyo, 1.35, 0.25f, 1},
    {"RestartFourTimes", 4, LoopType::Restart, 2.25, 0.75f, 1},
};

class Loops : public TweenHarness, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, RepeatAndEndWhereTheLastCycleEnds) {
  const LoopCase& c = GetParam();
  int completions = 0;
  tween::LocalMoveX(object, 1, 0.6f).SetEase(Ease::Linear).SetLoops(c.count, c.type).OnComplete([&] { ++completions; });
  Frames(FramesFor(c.probe));
  EXPECT_NEAR(object.transform().localPosition.x, c.probeValue, 1e-3f);
  // Stops one frame before the end. For two cycles that is 72 - 45 - 1 = 26 more frames after the
  // probe, so completion is due on the 72nd frame and no earlier.
  Frames(FramesFor(0.6 * c.count) - FramesFor(c.probe) - 1);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(object.transform().localPosition.x, c.end);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Loops, ::testing::ValuesIn(kLoops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndlessLoopRunsUntilKilledAndCompletingStopsAtTheEndOfTheCycle) {
  bool completed = false;
  auto t = tween::LocalMoveX(object, 1, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
  Frames(FramesFor(10.35));  // inside the 42nd cycle, which runs backwards
  EXPECT_TRUE(t.IsActive());
  // An endless loop has no last cycle, so completing takes the end of the current one. 10.35 /
  // 0.25 is 41.4, so this is the 42nd cycle, and with Yoyo it ends at 0.
  t.Kill(true);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(object.transform().localPosition.x, 0.0f);
}

// Both tweens share one counter, so a count of 1 means that only the tween killed with true
// reported completion. The further 60 frames would let the other one finish if it were still
// running.
TEST_F(TweenTest, KillStopsWhereItIsUnlessAskedToComplete) {
  engine::Object& other = Root("Other");
  int completions = 0;
  auto a = tween::LocalMoveX(object, 1, 1).OnComplete([&] { ++completions; });
  auto b = tween::LocalMoveX(other, 1, 1).OnComplete([&] { ++completions; });
  Frames(FramesFor(0.5));
  const float stopped = object.transform().localPosition.x;
  a.Kill();
  b.Kill(true);
  Frames(FramesFor(1));
  EXPECT_EQ(object.transform().localPosition.x, stopped);
  EXPECT_EQ(other.transform().localPosition.x, 1.0f);
  EXPECT_EQ(completions, 1);
  a.Kill(true);  // a finished tween's handle does nothing
  EXPECT_EQ(completions, 1);
}

// The fade belongs to a sprite on the other object and has no id, so neither kill reaches it. No
// frame has run before the kills, so the first object stays at 0, while the tween with the id is
// completed and lands on 1.
TEST_F(TweenTest, KillByTargetAndByIdReachOnlyTheirOwnTweens) {
  engine::Object& other = Root("Other");
  auto& sprite = other.AddComponent<engine::SpriteRenderer>();
  tween::LocalMoveX(object, 1, 1);
  tween::Scale(object, 2, 1);
  tween::LocalMoveX(other, 1, 1).SetId("slide");
  tween::Fade(sprite, 0, 1);
  EXPECT_EQ(tween::Kill(object), 2);
  EXPECT_EQ(tween::KillById("slide", true), 1);
  EXPECT_EQ(other.transform().localPosition.x, 1.0f);
  Frames(1);
  EXPECT_EQ(tweens.playing(), 1u);  // the fade
  EXPECT_EQ(object.transform().localPosition.x, 0.0f);
}

}  // namespace
