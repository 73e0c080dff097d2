// Tweens stop quietly, without calling back, once what they animate or belong to is gone.
#include <functional>
#include <string>

#include "TweenHarness.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace tween_test;
using engine::Object;

// Empty component, needed only as the owner of a tween that animates a plain number.
struct Owner : engine::Component {};

// Starts a tween that reports through `calls`; `kill` then takes away what it depends on.
struct LifetimeCase {
  const char* name;
  // The callbacks hold the counter by reference, so it must outlive every frame that is stepped.
  std::function<tween::HandleBase(Object&, int& calls)> start;
  std::function<void(engine::Engine&, Object&)> kill;
};

void DestroyObject(engine::Engine& e, Object& o) { e.Destroy(o); }
void DestroyParent(engine::Engine& e, Object& o) { e.Destroy(*o.parent()); }
// Dereferences the lookup without a check, so C must be one of the components the fixture adds to
// the child.
template <class C>
void DestroyComponent(engine::Engine& e, Object& o) {
  e.Destroy(*o.GetComponent<C>());
}

// Counts updates and completion in one number, so a count of 0 after the kill rules out both kinds
// of call.
tween::Tween Report(tween::Tween t, int& calls) {
  return t.OnUpdate([&calls] { ++calls; }).OnComplete([&calls] { ++calls; });
}

const LifetimeCase kCases[] = {
    {"MoveOfDestroyedObject",
     [](Object& o, int& n) {
       return Report(tween::Move(o, {1, 1, 0}, 1), n);
     },
     DestroyObject},
    {"ScaleUnderDestroyedParent", [](Object& o, int& n) { return Report(tween::Scale(o, 3, 1), n); }, DestroyParent},
    {"FadeOfDestroyedSprite",
     [](Object& o, int& n) { return Report(tween::Fade(*o.GetComponent<engine::SpriteRenderer>(), 0, 1), n); },
     DestroyComponent<engine::SpriteRenderer>},
    {"FadeOfSpriteOnDestroyedObject",
     [](Object& o, int& n) { return Report(tween::Fade(*o.GetComponent<engine::SpriteRenderer>(), 0, 1), n); },
     DestroyObject},
    {"GroupFadeOfDestroyedObject",
     [](Object& o, int& n) { return Report(tween::Fade(*o.GetComponent<engine::CanvasGroup>(), 0, 1), n); },
     DestroyObject},
    {"FloatOfDestroyedOwner",
     [](Object& o, int& n) { return Report(tween::Float(*o.GetComponent<Owner>(), 0, 1, 1, [&n](float) { ++n; }), n); },
     DestroyComponent<Owner>},
    {"LinkedTweenOfDestroyedOwner",
     [](Object& o, int& n) {
       // The animated object survives in this case; only the link to o can end the tween.
       Object& elsewhere = o.scene()->CreateRoot("Elsewhere");
       return Report(tween::Move(elsewhere, {1, 0, 0}, 1).SetLink(o), n);
     },
     DestroyObject},
    {"PathOfDestroyedObject",
     [](Object& o, int& n) {
       return Report(tween::Path(o, {{1, 2, 0}, {3, 0, 0}}, 1), n);
     },
     DestroyObject},
    {"JumpOfDestroyedObject",
     [](Object& o, int& n) {
       return Report(tween::LocalJump(o, {0, 0, 0}, 50, 1, 1), n);
     },
     DestroyObject},
    {"SequenceWithADestroyedStep",
     [](Object& o, int& n) {
       Object& other = o.scene()->CreateRoot("Other");
       auto seq = tween::NewSequence();
       // o's own step lasts until 1 s, and the steps on the surviving object would go on to 1.5 s
       // with callbacks at the end. Once o is destroyed all of that has to fall silent, unlike a
       // step stopped through tween::Kill, which leaves its sequence running.
       seq.Append(tween::LocalMoveX(other, 1, 0.5f))
           .Join(tween::LocalMoveX(o, 1, 1))
           .Append(tween::LocalMoveY(other, 1, 0.5f).OnComplete([&n] { ++n; }))
           .AppendCallback([&n] { ++n; })
           .OnUpdate([&n] { ++n; })
           .OnComplete([&n] { ++n; });
       return seq;
     },
     DestroyObject},
};

class Lifetime : public TweenHarness, public ::testing::WithParamInterface<LifetimeCase> {
 protected:
  Lifetime() {
    Object& parent = Root("Parent");
    // The target is a child so that destroying its parent can be tried as well as destroying the
    // target itself.
    target = &parent.AddChild("Child");
    target->AddComponent<engine::SpriteRenderer>();
    target->AddComponent<engine::CanvasGroup>();
    target->AddComponent<Owner>();
  }
  Object* target;
};

TEST_P(Lifetime, StopsWithoutCallingBackOnceItsTargetIsDestroyed) {
  int calls = 0;
  auto handle = GetParam().start(*target, calls);
  Frames(10);
  // Shows that the tween was really running; otherwise the silence below would prove nothing.
  ASSERT_GT(calls, 0);
  GetParam().kill(engine, *target);
  Frames(1);  // a component marked for destruction goes at the end of this frame
  calls = 0;
  // Two seconds is longer than any of the cases lasts, so a completion still pending would show up
  // here.
  Frames(120);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_EQ(tweens.playing(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, Lifetime, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenHarness, ObjectMarkedForDestructionStopsItsTweensInThatFrame) {
  struct Destroyer : engine::Component {
    void Update() override {
      // The move lasts 5 frames and would complete on frame 5, the frame of this fifth Update.
      // Testing for equality makes it fire once, as victim must not be used after it has been
      // destroyed.
      if (++frames == 5) engine::Engine::Get().Destroy(*victim);
    }
    Object* victim = nullptr;
    int frames = 0;
  };
  Object& victim = Root("Victim");
  bool completed = false;
  tween::LocalMoveX(victim, 1, 5.0f / 60).SetEase(tween::Ease::Linear).OnComplete([&] { completed = true; });
  Root("Destroyer").AddComponent<Destroyer>().victim = &victim;
  Frames(10);
  EXPECT_FALSE(completed);
}

TEST_F(TweenHarness, SceneChangeEndsTheTweensOfTheOldScene) {
  engine.RegisterScene("A", [](engine::Scene& s) { s.CreateRoot("Cell"); });
  engine.RegisterScene("B", [](engine::Scene&) {});
  engine.LoadScene("A");
  Frames(1);
  int calls = 0;
  tween::Scale(*engine.FindObject("Cell"), 7, 3).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
  Frames(2);
  engine.LoadScene("B");
  Frames(1);
  // Cleared after the changeover frame, so only calls from later frames count; the 3 s that follow
  // are more than the tween had left.
  calls = 0;
  Frames(FramesFor(3));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens.playing(), 0u);
}

TEST_F(TweenHarness, TweenWaitingOutItsDelayGoesWithItsObject) {
  bool called = false;
  tween::Scale(object, 2, 1).SetDelay(5).OnUpdate([&] { called = true; }).OnComplete([&] { called = true; });
  Frames(10);
  engine.Destroy(object);
  Frames(1);
  EXPECT_EQ(tweens.playing(), 0u);
  // Delay and duration add up to 6 s, so this runs past the point where the tween would have
  // completed.
  Frames(FramesFor(6));
  EXPECT_FALSE(called);
}

// Uses its own scopes instead of the harness, because the result is read after both the tween
// system and the engine are gone. The tween system ends first, then the engine's shutdown calls
// OnDestroy. Starting from -1 tells a call that found nothing, which gives 0, from no call at all.
TEST(TweenShutdown, KillFromOnDestroyAfterTheTweenSystemWentFindsNothing) {
  struct Cleaner : engine::Component {
    void OnDestroy() override { *result = tween::Kill(object()); }
    int* result = nullptr;
  };
  engine::Log::SetStderr(false);
  int result = -1;
  {
    engine::Engine e;
    {
      tween::TweenSystem tweens(e);
      Object& o = e.persistentScene().CreateRoot("Owner");
      o.AddComponent<Cleaner>().result = &result;
      tween::Scale(o, 2, 1);
      e.Step(kDt);  // wakes the component, so the engine's shutdown calls its OnDestroy
    }
  }
  EXPECT_EQ(result, 0);
}

}  // namespace
