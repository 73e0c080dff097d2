// Object tree, component lifecycle, weak handles and deferred destruction.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "support/GameHarness.h"

namespace {

using engine::Component;
using engine::Object;
using engine::Ref;

// Writes each callback to a shared list, so a test can compare the order across objects. events
// has no fallback and must be set before the first callback; AddComponent returns before Awake,
// which leaves time for that.
struct Probe : Component {
  std::vector<std::string>* events = nullptr;
  std::string tag;
  void Awake() override { events->push_back(tag + ".Awake"); }
  void Start() override { events->push_back(tag + ".Start"); }
  void Update() override { events->push_back(tag + ".Update"); }
  void OnDestroy() override { events->push_back(tag + ".OnDestroy"); }
};

struct DerivedProbe : Probe {};
struct Other : Component {};
// Not a Component; the virtual destructor makes it polymorphic, which a lookup by dynamic type
// needs.
struct Interface {
  virtual ~Interface() = default;
};
// The Interface part lies at another address than the Component part, so GetComponent<Interface>()
// has to adjust the pointer and not merely reinterpret it.
struct WithInterface : Component, Interface {};
template <int N>
struct Numbered : Component {};
struct LateProbe : Probe {};  // asked about only once the table is full

// Adds a component of class Numbered<N> on a new child of `root`, which is found as itself and not as a Probe.
// Kept out of line: 200 of them inlined into one test take the optimiser minutes.
template <int N>
[[gnu::noinline]] bool AddsAndFindsAComponentOfItsOwnClass(Object& root) {
  // Each N is a class of its own, so every call asks about a type not seen before.
  Object& child = root.AddChild("N" + std::to_string(N));
  child.AddComponent<Numbered<N>>();
  return child.GetComponent<Probe>() == nullptr && child.GetComponent<Numbered<N>>() != nullptr;
}

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> events;  // outlives the engine, whose shutdown still reports OnDestroy
  testing_support::GameHarness h;

  // extra adds to the scene while it is being built. The frame run here means that Awake and Start
  // of the root's probe are already in events when this returns.
  Object& MakeScene(std::function<void(engine::Scene&)> extra = {}) {
    h.engine.RegisterScene("S", [this, extra](engine::Scene& s) {
      Object& root = s.CreateRoot("Root");
      auto& p = root.AddComponent<Probe>();
      p.events = &events;
      p.tag = "root";
      if (extra) extra(s);
    });
    h.engine.LoadScene("S");
    h.Frames(1);
    return *h.Find("Root");
  }
};

TEST_F(LifecycleTest, AwakeAndStartBeforeTheFirstDrawUpdateFromTheNextFrame) {
  MakeScene();
  // The frame that loads the scene stops after Start; the two frames below then give exactly two
  // updates.
  EXPECT_EQ(events, (std::vector<std::string>{"root.Awake", "root.Start"}));
  h.Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"root.Awake", "root.Start", "root.Update", "root.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenShown) {
  Object& root = MakeScene();
  Object& child = root.AddChild("Hidden");
  // Hidden before the probe is added, so the following frame has no reason to wake it.
  child.SetActive(false);
  auto& p = child.AddComponent<Probe>();
  p.events = &events;
  p.tag = "hidden";
  h.Frames(1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "hidden.Awake"), 0);
  child.SetActive(true);
  // No frame has run since SetActive(true): Awake is called from within it.
  EXPECT_EQ(events.back(), "hidden.Awake");
}

TEST_F(LifecycleTest, WaitingComponentsStartOnceEnabledOrShownAmongOthersThatStillWait) {
  Object& root = MakeScene();
  std::vector<Probe*> probes;
  for (const char* tag : {"a", "b", "c", "d"}) {
    Object& o = root.AddChild(tag);
    auto& p = o.AddComponent<Probe>();
    p.events = &events;
    p.tag = tag;
    // Switched off before any frame, so these components wait for their Start while staying in the
    // list of those to be started.
    p.enabled = false;
    probes.push_back(&p);
  }
  h.Frames(2);
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.ends_with(".Start"); }), 1)
      << "only the root has started";
  probes[2]->enabled = true;
  // c is now ready, while d is enabled on a hidden object; both conditions have to hold before
  // Start. a and b stay disabled, so the waiting ones that remain lie on both sides of the one
  // that leaves.
  probes[3]->object().SetActive(false);
  probes[3]->enabled = true;
  events.clear();
  h.Frames(1);
  // Starts come before all updates, and a component started now is also updated in the same frame,
  // unlike in the frame that loads the scene.
  EXPECT_EQ(events, (std::vector<std::string>{"c.Start", "root.Update", "c.Update"})) << "d's object is hidden";
  events.clear();
  probes[3]->object().SetActive(true);
  h.Frames(1);
  // d starts once, and c, started earlier, is not started again.
  EXPECT_EQ(events, (std::vector<std::string>{"d.Start", "root.Update", "c.Update", "d.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsEmptyAfterwards) {
  Object& root = MakeScene();
  Ref<Object> ref(root);
  Ref<Probe> probe(root.GetComponent<Probe>());
  // Destroy only marks the object. Refs stay good until the end of the frame, so code still
  // running on it is not cut off, but searches skip it at once.
  h.engine.Destroy(root);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  EXPECT_EQ(h.engine.FindFirst<Probe>(), nullptr) << "but no longer found";
  h.Frames(1);
  EXPECT_FALSE(ref);
  // The component goes with its object, so a Ref to it empties as well.
  EXPECT_FALSE(probe);
  EXPECT_EQ(events.back(), "root.OnDestroy");
}

TEST_F(LifecycleTest, DereferencingAnEmptyRefStopsADebugBuild) {
  Object& root = MakeScene();
  Ref<Object> ref(root);
  EXPECT_EQ(&*ref, &root);
  EXPECT_EQ(ref.operator->(), &root);
  h.engine.Destroy(root);
  h.Frames(1);
#ifdef NDEBUG
  GTEST_SKIP() << "release builds do not check";
#else
  // EXPECT_DEATH runs the statement in a child process, so the test goes on after each stop. The
  // last case is a Ref that was never set, which must stop just like one whose object is gone.
  EXPECT_DEATH((void)*ref, "empty Ref");
  EXPECT_DEATH((void)ref->name(), "empty Ref");
  EXPECT_DEATH((void)*Ref<Object>(), "empty Ref");
#endif
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  Object& root = MakeScene();
  h.engine.Destroy(*root.GetComponent<Probe>());
  h.Frames(1);
  EXPECT_NE(h.Find("Root"), nullptr);
  EXPECT_EQ(root.GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, FindFirstSeesDerivedClassesAndSkipsInactive) {
  Object& root = MakeScene();
  Object& a = root.AddChild("A");
  a.AddComponent<DerivedProbe>().events = &events;
  // The root comes first and has a Probe too; disabling it lets the search go on to A, so a
  // disabled component is skipped like an inactive object.
  root.GetComponent<Probe>()->enabled = false;
  EXPECT_EQ(h.engine.FindFirst<Probe>(), a.GetComponent<DerivedProbe>());
  a.SetActive(false);
  EXPECT_EQ(h.engine.FindFirst<Probe>(), nullptr);
}

TEST_F(LifecycleTest, GetComponentAnswersEveryClassAlikeAfterTheFirstAsk) {
  Object& root = MakeScene();
  Object& probe = root.AddChild("Probe");
  // These probes have no events list. That holds only because no frame is run in this test after
  // they are added; a callback would write through a null pointer.
  probe.AddComponent<Probe>();
  Object& derived = root.AddChild("Derived");
  derived.AddComponent<Other>();
  derived.AddComponent<DerivedProbe>();
  Object& other = root.AddChild("Other");
  other.AddComponent<Other>();
  Object& with = root.AddChild("WithInterface");
  with.AddComponent<WithInterface>();
  // The first pass works the answers out, the second gets them again after every class has been
  // asked about. A "no" must be remembered as correctly as a "yes".
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(probe.GetComponent<DerivedProbe>(), nullptr);
    EXPECT_NE(probe.GetComponent<Probe>(), nullptr);
    // Two null pointers would also be equal, hence the check for non-null that follows.
    EXPECT_EQ(derived.GetComponent<Probe>(), derived.GetComponent<DerivedProbe>());
    EXPECT_NE(derived.GetComponent<DerivedProbe>(), nullptr);
    EXPECT_EQ(other.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(with.GetComponent<Interface>(), static_cast<Interface*>(with.GetComponent<WithInterface>()));
    EXPECT_EQ(other.GetComponent<Interface>(), nullptr);
  }
  // More classes than the table of answers holds.
  [&]<int... N>(std::integer_sequence<int, N...>) {
    // The fold calls the helper for N = 0 to 199 and stops at the first failure.
    EXPECT_TRUE((AddsAndFindsAComponentOfItsOwnClass<N>(root) && ...));
  }
  (std::make_integer_sequence<int, 200>());
  Object& late = root.AddChild("Late");
  late.AddComponent<LateProbe>();
  // LateProbe is first asked about with the table full, so the answer has to be right without a
  // free place; the line below checks that an early answer was not overwritten.
  EXPECT_NE(late.GetComponent<Probe>(), nullptr);
  EXPECT_NE(probe.GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, MainCameraIsTheFirstLiveActiveEnabledCamera) {
  Object& root = MakeScene();
  EXPECT_EQ(engine::MainCamera(h.engine), nullptr);
  Object& later = root.AddChild("Later");
  Object& first = root.AddChild("First");
  // The two calls leave the order First, Later, the reverse of how the objects were made. With the
  // cameras also added in reverse, order of creation and order in the hierarchy give different
  // answers.
  first.SetAsLastSibling();
  later.SetAsLastSibling();
  auto& laterCamera = later.AddComponent<engine::Camera>();  // made first, after in the hierarchy
  EXPECT_EQ(engine::MainCamera(h.engine), &laterCamera);
  auto& firstCamera = first.AddComponent<engine::Camera>();
  EXPECT_EQ(engine::MainCamera(h.engine), &firstCamera);
  firstCamera.enabled = false;
  EXPECT_EQ(engine::MainCamera(h.engine), &laterCamera);
  // First's camera is disabled and Later's object hidden, so either reason alone rules a camera
  // out.
  later.SetActive(false);
  EXPECT_EQ(engine::MainCamera(h.engine), nullptr);
  firstCamera.enabled = true;
  h.engine.Destroy(firstCamera);
  // Enabled again but marked for destruction: it no longer counts, even before the frame ends.
  EXPECT_EQ(engine::MainCamera(h.engine), nullptr);
  // A scene still being built is not drawn.
  engine::Scene loading("Loading");
  loading.CreateRoot("Camera").AddComponent<engine::Camera>();
  EXPECT_EQ(engine::MainCamera(h.engine), nullptr);
}

TEST_F(LifecycleTest, EachEngineHasItsOwnMainCamera) {
  Object& root = MakeScene();
  auto& mine = root.AddChild("Camera").AddComponent<engine::Camera>();
  testing_support::GameHarness other;  // a second game in the same process, its camera made later
  other.engine.RegisterScene("Other", [](engine::Scene& s) { s.CreateRoot("Camera").AddComponent<engine::Camera>(); });
  other.engine.LoadScene("Other");
  other.Frames(1);
  engine::Camera* theirs = engine::MainCamera(other.engine);
  ASSERT_NE(theirs, nullptr);
  EXPECT_NE(theirs, &mine);
  EXPECT_EQ(engine::MainCamera(h.engine), &mine);
  // With its own camera off, this engine must report none, though the other engine's is still
  // enabled.
  mine.enabled = false;
  EXPECT_EQ(engine::MainCamera(h.engine), nullptr) << "never the other engine's camera";
}

TEST_F(LifecycleTest, FindObjectByNameOrPathEnding) {
  Object& root = MakeScene();
  root.AddChild("Panel").AddChild("Label");
  root.AddChild("Other").AddChild("Label");
  // Two objects are called Label; a plain name gives the first in the hierarchy, and part of the
  // path picks the other.
  EXPECT_EQ(h.Find("Label")->Path(), "Root/Panel/Label");
  EXPECT_EQ(h.Find("Other/Label")->Path(), "Root/Other/Label");
  // As plain text this is an ending of "Root/Other/Label", so a bare suffix comparison would
  // wrongly find it.
  EXPECT_EQ(h.Find("ther/Label"), nullptr) << "a path ending matches whole names only";
}

TEST_F(LifecycleTest, InstantiateRunsTemplateThenWakes) {
  Object& root = MakeScene();
  // The template runs on the new object before Awake, so events and tag are already set when the
  // probe first reports.
  engine::Template tmpl = [&](Object& o) {
    auto& p = o.AddComponent<Probe>();
    p.events = &events;
    p.tag = "copy";
    o.transform().localPosition = {1, 2, 0};
  };
  root.transform().localPosition = {10, 0, 0};
  Object& copy = h.engine.Instantiate(tmpl, root, "Copy");
  EXPECT_EQ(events.back(), "copy.Awake");
  // The copy hangs under root at x = 10 and its own x is 1, so the world position is 11; the
  // template sets a local position.
  EXPECT_EQ(copy.transform().position(), (engine::Vec3{11, 2, 0}));
}

TEST(TransformTest, WorldPositionThroughScaledRotatedParents) {
  testing_support::GameHarness h;
  engine::Object parent("P");
  parent.transform().localPosition = {1, 1, 0};
  parent.transform().localScale = {2, 2, 1};
  parent.transform().localRotation = 90;
  engine::Object& child = parent.AddChild("C");
  child.transform().localPosition = {1, 0, 0};
  // Scale, then rotation, then offset: (1, 0) becomes (2, 0), turned by 90 degrees (0, 2), and
  // moved by (1, 1) it is (1, 3).
  const engine::Vec3 w = child.transform().position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 3, 1e-5);
  // SetPosition has to undo the parent's steps in reverse: (5, 5) less (1, 1) is (4, 4), turned
  // back (4, -4), halved (2, -2) as the local position. Reading it again goes through both
  // directions, so the tolerance is wider.
  child.transform().SetPosition({5, 5, 0});
  const engine::Vec3 back = child.transform().position();
  EXPECT_NEAR(back.x, 5, 1e-4);
  EXPECT_NEAR(back.y, 5, 1e-4);
}

}  // namespace
