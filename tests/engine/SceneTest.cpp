// Scene switching: immediate and held background loads, objects kept across scenes.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/GameHarness.h"

namespace {

// Carries no behaviour. It gives the tests a component of scene A to look up and to start routines
// on.
struct Marker : engine::Component {};

// Every test starts with scene A active. The root and 300 children make 301 objects a scene,
// enough to spread the work of a background load over several batches.
class SceneTest : public ::testing::Test {
 protected:
  testing_support::GameHarness h;
  // Counts runs of B's builder, which tells when a background load builds the scene and that it
  // does so only once.
  int builtB = 0;
  void SetUp() override {
    h.engine.RegisterScene("A", [](engine::Scene& s) {
      engine::Object& root = s.CreateRoot("InA");
      root.AddComponent<Marker>();
      for (int i = 0; i < 300; ++i) root.AddChild("Child" + std::to_string(i));
    });
    h.engine.RegisterScene("B", [this](engine::Scene& s) {
      ++builtB;
      engine::Object& root = s.CreateRoot("InB");
      for (int i = 0; i < 300; ++i) root.AddChild("Child" + std::to_string(i));
    });
    h.engine.LoadScene("A");
    // A requested scene becomes active at the end of a frame, so one frame has to pass before a
    // test may look for InA.
    h.Frames(1);
  }
};

TEST_F(SceneTest, LoadSceneSwitchesAtTheEndOfTheFrame) {
  h.engine.LoadScene("B");
  EXPECT_EQ(h.engine.activeScene()->name(), "A");
  h.Frames(1);
  EXPECT_EQ(h.engine.activeScene()->name(), "B");
  EXPECT_EQ(h.Find("InA"), nullptr);
}

TEST_F(SceneTest, HeldLoadStopsAtNinetyPercentAndKeepsTheCurrentScene) {
  std::shared_ptr<engine::AsyncLoad> load;
  // Begins the load from inside a component's Update, in the middle of a frame. The check on out
  // makes it start one load only, and the hold is set at once, before the load can go further.
  struct Starter : engine::Component {
    std::shared_ptr<engine::AsyncLoad>* out;
    void Update() override {
      if (!*out) {
        *out = engine::Engine::Get().LoadSceneAsync("B");
        (*out)->allowSceneActivation = false;
      }
    }
  };
  // out has to be set before the next frame, because Update reads through it.
  h.Get("InA").AddComponent<Starter>().out = &load;
  h.Frames(1);
  ASSERT_TRUE(load);
  EXPECT_EQ(builtB, 0) << "the frame that begins the load does not wait for it";
  float last = load->progress();
  bool rose = false;
  for (int i = 0; i < 30; ++i) {
    h.Frames(1);
    EXPECT_GE(load->progress(), last);
    // Noting a rise keeps a progress that never moves from passing the check that it does not
    // fall.
    rose = rose || load->progress() > last;
    last = load->progress();
  }
  EXPECT_TRUE(rose);
  // 0.9 is as far as a held load gets. The rest up to 1.0 comes with the activation.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(h.engine.activeScene()->name(), "A");
  ASSERT_NE(h.Find("InA"), nullptr);

  load->allowSceneActivation = true;
  // One frame is enough, and builtB stays 1: the scene built during the hold is the one that is
  // shown.
  h.Frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(h.engine.activeScene()->name(), "B");
  EXPECT_EQ(h.Find("InA"), nullptr);
  EXPECT_EQ(builtB, 1);
}

// A preparer that draws art elsewhere holds the switch until that art is ready, one frame at a time.
TEST_F(SceneTest, ALoadWaitsForItsPreparerToSettle) {
  // Settled answers false five times and true on the sixth call, so asked ends at 6. A batch of
  // 1000 is larger than the 301 objects, so batches do not add to the wait.
  struct Preparer : engine::ScenePreparer {
    int prepared = 0, unsettledFrames = 5, asked = 0;
    void Prepare(engine::Object&) override { ++prepared; }
    size_t BatchSize() const override { return 1000; }
    bool Settled() override { return ++asked > unsettledFrames; }
  } preparer;
  h.engine.SetScenePreparer(&preparer);
  const auto load = h.engine.LoadSceneAsync("B");
  int frames = 0;
  // The limit of 50 frames turns a load that never finishes into a failed check instead of an
  // endless loop.
  while (!load->isDone() && frames < 50) {
    h.Frames(1);
    ++frames;
    if (!load->isDone()) {
      EXPECT_EQ(h.engine.activeScene()->name(), "A");
    }
  }
  // The engine was given the address of a local object, so it is detached before that object goes
  // out of scope.
  h.engine.SetScenePreparer(nullptr);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(h.engine.activeScene()->name(), "B");
  EXPECT_EQ(preparer.prepared, 301) << "every object of the scene";
  EXPECT_EQ(preparer.asked, preparer.unsettledFrames + 1) << "asked once a frame until it settles";
}

// A load asked for at once shows in the frame that builds it when the preparer takes whole scenes; otherwise it
// keeps its pace of a batch a frame.
TEST_F(SceneTest, ALoadAtOnceShowsInTheFrameThatBuildsIt) {
  struct Preparer : engine::ScenePreparer {
    bool whole = false;
    int prepared = 0;
    void Prepare(engine::Object&) override { ++prepared; }
    size_t BatchSize() const override { return 100; }
    bool TakesWholeScenes() const override { return whole; }
  };
  struct Case {
    bool atOnce, whole;
    int framesAfterBuild, mostInAFrame;
  };
  // 301 objects in batches of 100 need four batches: 100, 100, 100 and 1. Only a load that is both
  // at once and given to a preparer of whole scenes shows in the building frame; either condition
  // alone leaves the pace of 100 a frame.
  for (const Case c : {Case{true, true, 0, 301}, Case{true, false, 4, 100}, Case{false, true, 4, 100}}) {
    SCOPED_TRACE(testing::Message() << "at once " << c.atOnce << ", whole scenes " << c.whole);
    // No preparer is attached at this point, so the objects of A are not counted as prepared.
    h.engine.LoadScene("A");
    h.Frames(1);
    builtB = 0;
    Preparer preparer;
    preparer.whole = c.whole;
    h.engine.SetScenePreparer(&preparer);
    const auto load = h.engine.LoadSceneAsync("B");
    load->atOnce = c.atOnce;
    // Starting at -1 makes the frame that runs the builder count as 0, so the result is the number
    // of frames after it.
    int afterBuild = -1, most = 0;
    for (int frames = 0; !load->isDone() && frames < 50; ++frames) {
      const int before = preparer.prepared;
      h.Frames(1);
      most = std::max(most, preparer.prepared - before);
      if (builtB > 0) ++afterBuild;
    }
    h.engine.SetScenePreparer(nullptr);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(h.engine.activeScene()->name(), "B");
    EXPECT_EQ(afterBuild, c.framesAfterBuild);
    EXPECT_EQ(preparer.prepared, 301) << "every object of the scene";
    EXPECT_EQ(most, c.mostInAFrame);
  }
}

TEST_F(SceneTest, RoutinesAndComponentsOfTheOldSceneGoWithIt) {
  engine::Ref<Marker> marker(h.engine.FindFirst<Marker>());
  int ran = 0;
  // The counter is passed as a parameter, which the coroutine keeps in its own frame. A capture
  // would live in the lambda object instead.
  auto body = [](int& r) -> engine::Routine {
    while (true) {
      co_await engine::NextFrame();
      ++r;
    }
  };
  marker->StartRoutine(body(ran));
  h.engine.LoadScene("B");
  h.Frames(1);
  // Sampled after the switch, because the routine may still have run during the frame that ended
  // the old scene.
  const int before = ran;
  h.Frames(5);
  EXPECT_FALSE(marker);
  EXPECT_EQ(ran, before);
}

TEST_F(SceneTest, KeptObjectsSurviveSceneChanges) {
  engine::Object& kept = h.engine.activeScene()->CreateRoot("Kept");
  kept.AddChild("Inside");
  // Only the child is passed, yet the full path Kept/Inside must still resolve afterwards, so its
  // root is kept along with it.
  h.engine.DontDestroyOnLoad(*kept.children()[0]);
  h.engine.LoadScene("B");
  h.Frames(1);
  EXPECT_NE(h.Find("Kept/Inside"), nullptr);
  EXPECT_EQ(h.Find("InA"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndTheCurrentSceneStays) {
  h.engine.LoadScene("Nowhere");
  h.Frames(1);
  EXPECT_EQ(h.engine.activeScene()->name(), "A");
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "Scene Nowhere is not registered"));
}

}  // namespace
