// Pointer routing: the top-most interactable widget takes a press; presses on UI never reach the world.
#include <gtest/gtest.h>

#include "engine/input/Colliders.h"
#include "scenes/Build.h"
#include "support/GameHarness.h"

namespace {

// Sits on the object with the collider and counts the presses that get through to the world.
struct TapCounter : engine::Component {
  int taps = 0;
  void OnPointerDown() override { ++taps; }
};

class InputTest : public ::testing::Test {
 protected:
  testing_support::GameHarness h;
  engine::Button* below = nullptr;
  engine::Button* above = nullptr;
  TapCounter* cell = nullptr;
  int belowClicks = 0, aboveClicks = 0;

  void SetUp() override {
    // Below spans x 300 to 500 and Above 350 to 550, so they share 350 to 500. Above is added
    // later and lies on top. The cell at the origin is clear of both. The pointers kept here
    // belong to the scene and are valid while it is loaded.
    h.engine.RegisterScene("S", [this](engine::Scene& s) {
      scenes::AddCamera(s);
      engine::Object& world = s.CreateRoot("World");
      engine::Object& c = world.AddChild("Cell");
      c.AddComponent<engine::PolygonCollider>().points = engine::PolygonCollider::Hexagon(0.3f);
      cell = &c.AddComponent<TapCounter>();
      engine::Object& canvas = scenes::AddCanvas(s, "Canvas");
      below = &scenes::AddButton(canvas, "Below", {400, 0}, {200, 100}, "below");
      above = &scenes::AddButton(canvas, "Above", {450, 0}, {200, 100}, "above");
      below->onClick.AddListener([this] { ++belowClicks; });
      above->onClick.AddListener([this] { ++aboveClicks; });
    });
    h.engine.LoadScene("S");
    h.Frames(1);
  }
};

TEST_F(InputTest, TopMostWidgetTakesThePress) {
  // x = 420 is inside both buttons, x = 320 inside Below only.
  h.TapAt({420, 0});
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowClicks, 0);
  h.TapAt({320, 0});
  EXPECT_EQ(belowClicks, 1);
}

TEST_F(InputTest, DisabledWidgetStillBlocksButDoesNotClick) {
  above->interactable = false;
  // Being disabled stops the click, not the hit: the press ends at Above and is not passed down to
  // the button under it.
  h.TapAt({420, 0});
  EXPECT_EQ(aboveClicks, 0);
  EXPECT_EQ(belowClicks, 0) << "the widget on top still takes the press";
}

TEST_F(InputTest, WorldColliderGetsPressesThatMissTheUi) {
  h.TapAt({0, 0});
  EXPECT_EQ(cell->taps, 1);
  // Clear of the buttons and outside the small hexagon, so the count stays at 1.
  h.TapAt({0, 200});
  EXPECT_EQ(cell->taps, 1);
}

TEST_F(InputTest, PressOnUiDoesNotReachTheWorld) {
  // Moves the button over the cell, so one press could reach both and the UI has to win.
  h.Get("Below").transform().localPosition = {0, 0, 0};
  h.TapAt({0, 0});
  EXPECT_EQ(cell->taps, 0);
  EXPECT_EQ(belowClicks, 1);
}

TEST_F(InputTest, AnotherEnginesCanvasTakesNoPress) {
  testing_support::GameHarness other;  // a second game in the same process, with a button over the cell
  int otherClicks = 0;
  other.engine.RegisterScene("Other", [&](engine::Scene& s) {
    scenes::AddCamera(s);
    engine::Object& canvas = scenes::AddCanvas(s, "Canvas");
    scenes::AddButton(canvas, "Cover", {0, 0}, {400, 400}, "cover").onClick.AddListener([&] { ++otherClicks; });
  });
  other.engine.LoadScene("Other");
  other.Frames(1);
  // Both engines live in one process and the cover lies over the same spot, so a search through
  // every canvas and not only this engine's own would lose this press.
  h.TapAt({0, 0});
  EXPECT_EQ(cell->taps, 1) << "the other engine's button does not cover this engine's world";
  EXPECT_EQ(otherClicks, 0);
  other.TapAt({0, 0});
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(cell->taps, 1);
}

TEST_F(InputTest, PressedThisFrameLastsOneFrame) {
  // A queued press takes effect in the next frame. No release follows it, so pressedThisFrame()
  // falls back after one frame while held() stays true.
  h.input.pointer().Queue(engine::Pointer::Kind::Press, {0, 0});
  h.Frames(1);
  EXPECT_TRUE(h.input.pointer().pressedThisFrame());
  h.Frames(1);
  EXPECT_FALSE(h.input.pointer().pressedThisFrame());
  EXPECT_TRUE(h.input.pointer().held());
}

TEST(InputFieldTest, LimitAndFilterApplyPerCharacterWithOneNotificationEach) {
  testing_support::GameHarness h;
  engine::Object o("Field");
  auto& field = o.AddComponent<engine::InputField>();
  field.characterLimit = 3;
  field.characterFilter = [](char32_t c) { return c != U','; };
  std::vector<std::string> seen;
  field.onValueChanged.AddListener([&](const std::string& t) { seen.push_back(t); });
  // The comma is filtered out and does not use up the limit; ど is the fourth accepted character
  // and is cut. The limit counts characters, not bytes, and listeners see the text after each one
  // that is taken.
  field.Type("ほ,しまど");
  EXPECT_EQ(field.text(), "ほしま");
  EXPECT_EQ(seen, (std::vector<std::string>{"ほ", "ほし", "ほしま"}));
}

TEST(InputFieldTest, TheFilterTellsWhatItRefusedAndTheLimitDoesNot) {
  testing_support::GameHarness h;
  engine::Object o("Field");
  auto& field = o.AddComponent<engine::InputField>();
  field.characterLimit = 2;
  field.characterFilter = [](char32_t c) { return c != U','; };
  std::u32string refused;
  field.onRefused.AddListener([&](char32_t c) { refused += c; });
  // Type adds to the text and SetText replaces it, yet both go through the filter: one comma is
  // refused here and two in SetText, three in all. The text is "ab" when "c" arrives, so the limit
  // of 2 drops it without a call to onRefused.
  field.Type("a,b");
  field.Type("c");  // over the limit: not a refusal of the filter
  field.SetText(",x,");
  EXPECT_EQ(field.text(), "x");
  EXPECT_EQ(refused, U",,,");
}

// Going back while a field has the keyboard leaves the field (its edit ends) and goes back no further.
TEST_F(InputTest, BackLeavesAFocusedFieldFirst) {
  engine::Object& canvas = *h.engine.FindObject("Canvas");
  engine::InputField& field = scenes::AddInputField(canvas, "Entry", {-400, 0}, {300, 90}, "Text", "", 30);
  std::vector<std::string> ended;
  field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  // Focus, text and back all come before a single frame. The text must go in before the back ends
  // the edit, or onEndEdit would not report "hana".
  h.input.Focus(&field);
  h.input.TypeText("hana");
  h.input.QueueBack();
  h.Frames(1);
  EXPECT_EQ(h.input.focused(), nullptr);
  EXPECT_EQ(ended, std::vector<std::string>{"hana"});
  // backThisFrame() tells that back was pressed, backUntaken() that nobody has used it yet.
  // Screens must ask the second, or leaving a field would also leave the screen.
  EXPECT_TRUE(h.input.backThisFrame());
  EXPECT_FALSE(h.input.backUntaken()) << "the field took it";
  h.input.QueueBack();
  h.Frames(1);
  EXPECT_TRUE(h.input.backUntaken()) << "with no field focused, the back is the screens' again";
}

}  // namespace
