// The loader scene and the held switch.
#include <gtest/gtest.h>

#include "app/HeldSwitch.h"
#include "app/Loadings.h"
#include "scenes/Scenes.h"
#include "support/SceneHarness.h"

namespace {

class LoaderTest : public ::testing::Test {
 protected:
  testing_support::SceneHarness h;
  void SetUp() override {
    h.engine.RegisterScene("Elsewhere", [](engine::Scene& s) {
      engine::Object& root = s.CreateRoot("ElsewhereRoot");
      for (int i = 0; i < 2000; ++i) root.AddChild("Item");  // takes several frames to prepare
    });
  }
  // The loader scene as its content would be with the loader's target set to `go`.
  void LoaderGoingTo(std::optional<std::string> go) {
    // The lambda keeps its own copy of the target, since the scene is built at a later load, when
    // this call has already returned.
    h.engine.RegisterScene(scenes::kLoaderScene, [go](engine::Scene& s) { scenes::BuildLoader(s, go); });
  }
};

TEST_F(LoaderTest, TargetFollowsGoto) {
  struct Case {
    std::optional<std::string> go;
    const char* scene;
    const char* logged;
  };
  // A missing target and an empty one both end at Title and differ only in what is logged.
  const Case cases[] = {{std::nullopt, "Title", "Null"}, {"", "Title", ""}, {"Elsewhere", "Elsewhere", "Elsewhere"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    LoaderGoingTo(c.go);
    // Starts before the load so its messages are caught.
    engine::LogCapture log;
    h.engine.LoadScene(scenes::kLoaderScene);
    h.Wait(2);
    EXPECT_EQ(h.engine.activeScene()->name(), c.scene);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logged));
  }
}

TEST_F(LoaderTest, BarStartsAtZeroAndFollowsTheLoadUntilTheSwitch) {
  LoaderGoingTo("Elsewhere");
  h.engine.LoadScene(scenes::kLoaderScene);
  h.Frames(1);
  std::vector<float> bar;
  std::vector<float> progress;
  // Both values are sampled before the frame is stepped, so the bar at index 3 must equal the
  // progress at index 2. The limit of 120 frames lets a load that never finishes fail at the scene
  // check below instead of looping forever.
  for (int i = 0; i < 120 && h.engine.activeScene()->name() == scenes::kLoaderScene; ++i) {
    bar.push_back(h.Get<engine::Slider>("Slider").value());
    auto* loader = h.engine.FindFirst<app::Loadings>();
    // Without a loader or a started load, the progress counts as 0.
    progress.push_back(loader && loader->async ? loader->async->progress() : 0);
    h.Frames(1);
  }
  EXPECT_EQ(h.engine.activeScene()->name(), "Elsewhere");
  ASSERT_GE(bar.size(), 4u);
  EXPECT_EQ(bar.front(), 0);
  for (size_t i = 1; i < bar.size(); ++i) {
    EXPECT_GE(bar[i], bar[i - 1]);
    // The routine sets the bar before the frame's loading work moves the progress on.
    EXPECT_EQ(bar[i], progress[i - 1]) << "the bar shows the progress on every frame";
  }
  EXPECT_GT(bar.back(), 0.1f);
  EXPECT_LE(bar.back(), 0.9f);
}

struct SwitchHost : engine::Component {};

TEST_F(LoaderTest, HeldSwitchWaitsForItsFlagAndClearsIt) {
  h.engine.RegisterScene("Here", [](engine::Scene& s) { s.CreateRoot("Host").AddComponent<SwitchHost>(); });
  h.engine.LoadScene("Here");
  h.Frames(1);
  // Static, so the flag still exists if the routine that refers to it outlives this test body; a
  // passing run leaves it false for the next.
  static bool jump = false;
  engine::Object& canvas = h.Get("Host");
  auto& bar = canvas.AddComponent<engine::Slider>();
  auto load = h.engine.LoadSceneAsync("Elsewhere");
  // Held back before any frame runs, so that finishing the load cannot switch scenes by itself
  // during the wait.
  load->allowSceneActivation = false;
  h.engine.FindFirst<SwitchHost>()->StartRoutine(app::HoldSwitch(engine::Ref<engine::Slider>(bar), load, jump));
  h.Wait(3);
  EXPECT_EQ(h.engine.activeScene()->name(), "Here");
  EXPECT_FLOAT_EQ(bar.value(), 0.9f) << "the bar rests at the held progress";
  jump = true;
  h.Frames(3);
  EXPECT_EQ(h.engine.activeScene()->name(), "Elsewhere");
  EXPECT_FALSE(jump) << "one-shot: a later switch waits for the flag anew";
}

}  // namespace
