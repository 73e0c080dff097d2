// The colour aid: which channels a tint shows, no marks at all while it is off, and marks that follow the
// colours of the cells, goal marks, seeds and the ball in hand while it is on, badges on the colour buttons and
// a larger goal guide.
#include "GameScene.h"
#include "board/Color.h"
#include "engine/render/Sprite.h"
#include "game/TableColor.h"
#include "scenes/ColourAid.h"

namespace game_test {
namespace {

TEST(TintChannels, ReadsTheChannelsOfTheTableColoursAndNoneOfGreyOrFaintOnes) {
  const struct {
    std::int32_t colour;
    unsigned bits;
  } cases[] = {{COL::NONE, 0},   {COL::RED, 1},     {COL::GREEN, 2}, {COL::BLUE, 4},      {COL::YELLOW, 3},
               {COL::CYAN, 6},   {COL::MAGENTA, 5}, {COL::WHITE, 7}, {COL::BLACK, 0},     {COL::GLAY, 0},
               {COL::GLAY_ALT, 0}};
  for (const auto& c : cases) EXPECT_EQ(scenes::TintChannels(game::TableColor(c.colour)), c.bits) << c.colour;
  // A darker yellow is still red and green; a faded one shows nothing.
  EXPECT_EQ(scenes::TintChannels({0.6f, 0.6f, 0.18f, 1}), 3u);
  EXPECT_EQ(scenes::TintChannels(game::TableColor(COL::RED).WithAlpha(0.2f)), 0u);
}

class ColourAidScene : public GameScene {
 protected:
  void SetUp() override {
    board::FieldData goal = board::EmptyField();
    goal(5, 5) = COL::YELLOW;
    goal(2, 3) = COL::BLUE;
    WriteStage(0, goal, {1, 1, 1, 0});
  }
  // The marks shown on an object's picture: bit c for a visible mark of channel c.
  unsigned Marks(const std::string& name) const {
    engine::Object* o = h.Find(name);
    if (!o) return 99;
    unsigned bits = 0;
    for (int c = 0; c < 3; ++c)
      if (engine::Object* m = o->Find("Sprite/Aid" + std::to_string(c)))
        if (m->GetComponent<engine::SpriteRenderer>()->color.a > 0.5f) bits |= 1u << c;
    return bits;
  }
  int AidsInScene() const {
    int n = 0;
    h.engine.ForEachLiveObject([&](engine::Object& o) { n += o.GetComponent<scenes::ColourAid>() ? 1 : 0; });
    return n;
  }
};

TEST_F(ColourAidScene, OffByDefaultAddsNothing) {
  PlayPastIntro(0);
  EXPECT_EQ(AidsInScene(), 0);
  EXPECT_FALSE(h.Find("Aid0"));
}

TEST_F(ColourAidScene, OnItMarksGoalMarksModelCellsAndSeedsByTheirChannels) {
  h.engine.prefs().SetInt("COLOR_AID", 1);
  PlayPastIntro(0);
  EXPECT_GT(AidsInScene(), 0);
  EXPECT_EQ(Marks("Goal_5_5"), 3u) << "yellow: red and green";
  EXPECT_EQ(Marks("Goal_2_3"), 4u);
  EXPECT_EQ(Marks("Goal_6_7"), 0u) << "no goal colour";
  EXPECT_EQ(Marks("Guide_5_5"), 3u) << "the model's cell";
  EXPECT_EQ(Marks("FrameBack_5_5"), 0u) << "wells carry no marks";
  SelectColor(COL::GREEN);
  TapCell(4, 4);
  h.Wait(kThrow + 0.1);
  ASSERT_NE(field().GetPlacedSeed(4, 4), nullptr);
  engine::Object& seed = field().GetPlacedSeed(4, 4)->object();
  unsigned bits = 0;
  for (int c = 0; c < 3; ++c)
    if (seed.Find("Sprite/Aid" + std::to_string(c))->GetComponent<engine::SpriteRenderer>()->color.a > 0.5f)
      bits |= 1u << c;
  EXPECT_EQ(bits, 2u);
}

TEST_F(ColourAidScene, OnItMarksTheColourButtonsAndTheBallInHandAndDrawsTheGuideLarger) {
  PlayPastIntro(0);
  const float guideOff = Any("miniGuide")->transform().localScale.x;
  EXPECT_FALSE(h.Find("gui_SeedSelect0/Aid"));
  h.engine.prefs().SetInt("COLOR_AID", 1);
  PlayPastIntro(0);
  EXPECT_FLOAT_EQ(Any("miniGuide")->transform().localScale.x, guideOff * 1.3f) << "cells of about 14 px at 720p";
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::string badge = "gui_SeedSelect" + std::to_string(i) + "/Aid";
    ASSERT_TRUE(h.Find(badge));
    for (int c = 0; c < 3; ++c) EXPECT_EQ(h.Find(badge + "/Aid" + std::to_string(c)) != nullptr, c == i);
  }
  // The ball in hand takes the chosen colour, and its marks follow.
  for (const int colour : {COL::RED, COL::BLUE}) {
    SelectColor(colour);
    h.Frames(2);
    engine::Object* ball = h.Find("bom/Ball");
    ASSERT_TRUE(ball);
    unsigned bits = 0;
    for (int c = 0; c < 3; ++c)
      if (ball->Find("Aid" + std::to_string(c))->GetComponent<engine::SpriteRenderer>()->color.a > 0.5f)
        bits |= 1u << c;
    EXPECT_EQ(bits, colour == COL::RED ? 1u : 4u) << colour;
  }
}

}  // namespace
}  // namespace game_test
