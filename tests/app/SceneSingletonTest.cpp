// Scene singletons: which component is "the" instance, duplicates, kept objects and init-once.
#include <gtest/gtest.h>

#include "app/SceneSingleton.h"
#include "support/GameHarness.h"

namespace {

// Has no behaviour of its own, so what the tests see comes from the base.
struct Keeper : app::SceneSingleton<Keeper> {};

// Counts Init calls over all its objects. The count is static and outlives them, so SetUp sets it
// back to 0.
struct Reviewer : app::SceneSingleton2<Reviewer> {
  static inline int inits = 0;
  void Init() override { ++inits; }
};

const std::string kMissing = std::string("Keeper ") + app::kNoInstanceSentence;

class SceneSingletonTest : public ::testing::Test {
 protected:
  testing_support::GameHarness h;
  void Load(const char* scene) {
    h.engine.LoadScene(scene);
    // One frame runs before a test looks, so work that the load leaves to the next frame is done
    // by then.
    h.Frames(1);
  }
  void SetUp() override {
    Reviewer::inits = 0;
    h.engine.RegisterScene("Two", [](engine::Scene& s) {
      s.CreateRoot("First").AddComponent<Keeper>();
      auto& second = s.CreateRoot("Second").AddComponent<Keeper>();
      // Only the second Keeper asks to be kept. The object of the component that loses is
      // therefore the one that survives a scene change, while the winner's goes with its scene.
      second.dontDestroyOnLoad = true;
    });
    h.engine.RegisterScene(
        "KeptOne", [](engine::Scene& s) { s.CreateRoot("Kept").AddComponent<Keeper>().dontDestroyOnLoad = true; });
    h.engine.RegisterScene("Newcomer", [](engine::Scene& s) { s.CreateRoot("New").AddComponent<Keeper>(); });
    h.engine.RegisterScene("Empty", [](engine::Scene& s) { s.CreateRoot("Nothing"); });
    h.engine.RegisterScene("Reviewers", [](engine::Scene& s) {
      s.CreateRoot("R1").AddComponent<Reviewer>();
      s.CreateRoot("R2").AddComponent<Reviewer>();
    });
  }
};

TEST_F(SceneSingletonTest, SecondComponentIsDestroyedButItsObjectIsStillKept) {
  Load("Two");
  Keeper* instance = Keeper::Instance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->object().name(), "First");
  EXPECT_EQ(h.Get("Second").GetComponent<Keeper>(), nullptr);
  Load("Empty");
  EXPECT_NE(h.Find("Second"), nullptr) << "its flag still keeps the object across scene changes";
  EXPECT_EQ(h.Find("First"), nullptr);
}

TEST_F(SceneSingletonTest, KeptInstanceWinsOverANewcomer) {
  Load("KeptOne");
  Keeper* kept = Keeper::Instance();
  Load("Newcomer");
  // Comparing pointers works because the kept object is the same one in both scenes, not a copy
  // built again.
  EXPECT_EQ(Keeper::Instance(), kept);
  EXPECT_EQ(h.Get("New").GetComponent<Keeper>(), nullptr);
}

TEST_F(SceneSingletonTest, MissingInstanceIsLoggedPerLookupAndFoundLater) {
  Load("Empty");
  EXPECT_EQ(Keeper::Instance(), nullptr);
  EXPECT_EQ(Keeper::Instance(), nullptr);
  // Two lookups give two errors, so a miss is neither remembered nor reported just once. The exact
  // list is compared here, before the lookup on the inactive object.
  EXPECT_EQ(h.log.Texts(engine::LogLevel::Error), (std::vector<std::string>{kMissing, kMissing}));
  engine::Object& late = h.engine.activeScene()->CreateRoot("Late");
  // Switched off before the Keeper is added, so the component is not active until SetActive(true)
  // below.
  late.SetActive(false);
  late.AddComponent<Keeper>();
  EXPECT_EQ(Keeper::Instance(), nullptr) << "inactive components are not found";
  late.SetActive(true);
  EXPECT_EQ(Keeper::Instance(), late.GetComponent<Keeper>());
}

TEST_F(SceneSingletonTest, DestroyedInstanceCountsAsNone) {
  Load("Newcomer");
  // This lookup comes first so that an instance remembered from it would be stale after the next
  // load.
  ASSERT_NE(Keeper::Instance(), nullptr);
  Load("Empty");
  EXPECT_EQ(Keeper::Instance(), nullptr);
}

TEST_F(SceneSingletonTest, SingletonTwoInitsOnceAndOnlyReportsDuplicates) {
  Load("Reviewers");
  EXPECT_EQ(Reviewer::inits, 1);
  for (int i = 0; i < 5; ++i) Reviewer::Instance();
  EXPECT_EQ(Reviewer::inits, 1);
  // Five more lookups have run by now and the list still holds one entry, so a duplicate is not
  // reported again by each lookup. The later loads may log more, so the exact comparison has to
  // stay ahead of them.
  EXPECT_EQ(h.log.Texts(engine::LogLevel::Error), (std::vector<std::string>{"Reviewer is duplicated"}));
  EXPECT_NE(h.Get("R2").GetComponent<Reviewer>(), nullptr) << "the duplicate stays alive";
  // The same scene is built again with new objects, which takes the count from 1 to 2.
  Load("Reviewers");
  Reviewer::Instance();
  EXPECT_EQ(Reviewer::inits, 2) << "a new object is initialised anew";
  Load("Empty");
  EXPECT_EQ(Reviewer::Instance(), nullptr);
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "Reviewer is nothing"));
}

}  // namespace
