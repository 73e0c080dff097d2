// The field of the game scene: its 91 cells, their colours and bursts, and taps on them.
#include "tests/game/GameScene.h"

#include "board/Color.h"
#include "board/Seeds.h"
#include "engine/render/Sprite.h"

namespace game_test {
namespace {

class Field : public GameScene {
 protected:
  // Stage 0 has a red flower as its goal and one seed each in the first two stocks, enough for one
  // red and one green. It must be written before Play loads the stage.
  void SetUp() override { WriteStage(0, Goal(kFlower, COL::RED), {1, 1, 0, 0}); }

  // Presses and waits until the launch has expanded the field.
  void LaunchAndExpand() {
    h.Tap("ExpButton");
    h.Wait(3.3);
  }
  // Stage 0 started and its field built.
  void Build() {
    Play(0);
    h.Frames(1);
  }
  float Alpha(int x, int y) const { return cell(x, y).sprite->color.a; }
};

TEST_F(Field, NinetyOneCellsNamedAndPlacedByTheirGridPosition) {
  Build();
  int cells = 0;
  // The 11 by 11 grid has 121 positions but only 91 cells; the other 30 must give a null pointer,
  // as board::IsCell says.
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y) {
      PanelProcess* panel = field().Cell(x, y);
      ASSERT_EQ(panel != nullptr, board::IsCell(x, y)) << x << "," << y;
      if (!panel) continue;
      ++cells;
      EXPECT_EQ(panel->object().name(), board::PanelName(x, y));
      EXPECT_TRUE(h.MeansOnly(board::PanelName(x, y), panel->object())) << "the views' copies have names of their own";
      EXPECT_EQ(panel->object().parent()->name(), "panelsParent");
      const board::CellPoint at = board::CellPosition(x, y);
      EXPECT_EQ(panel->transform().localPosition, (engine::Vec3{at.x, at.y, 0}));
      EXPECT_EQ(panel->xGrid, x);
      EXPECT_EQ(panel->yGrid, y);
    }
  EXPECT_EQ(cells, 91);
  EXPECT_EQ(field().GetFieldData(), board::EmptyField());
  EXPECT_EQ(Alpha(0, 0), 0) << "an empty cell is transparent";
}

TEST_F(Field, TheReviewCounterIsReadWhenTheFieldIsBuiltAndTheVerdictCountsOn) {
  h.engine.prefs().SetInt("REVIW", 7);
  PlayPastIntro(0);
  // Changed after the build to tell the two apart: counting on from the 7 gives 8, while reading
  // the preference again at the verdict would give 1.
  h.engine.prefs().SetInt("REVIW", 0);  // the field read 7 when it was built
  Place({{5, 5}});
  SelectColor(COL::GREEN);
  Place({{6, 5}});
  LaunchToEnd();
  EXPECT_EQ(h.engine.prefs().GetInt("REVIW", -1), 8);
}

TEST_F(Field, TwoSeedsMixWhereTheyMeetAndEveryCellCommitsItsStagedColour) {
  PlayPastIntro(0);
  Place({{5, 5}});
  SelectColor(COL::GREEN);
  Place({{6, 5}});
  LaunchAndExpand();
  const std::vector<board::PlacedSeed> seeds = {{5, 5, COL::RED}, {6, 5, COL::GREEN}};
  // The expected field is computed by the board rules from the same two seeds, so the scene must
  // agree with them in every cell, not only in those checked below.
  EXPECT_EQ(field().GetFieldData(), board::Launch(seeds));
  // This cell is reached by both seeds and mixes to yellow; the next two are reached by one seed
  // each and keep its colour.
  EXPECT_EQ(cell(5, 4).colorNum, COL::YELLOW);
  EXPECT_EQ(cell(4, 5).colorNum, COL::RED);
  EXPECT_EQ(cell(7, 5).colorNum, COL::GREEN);
  EXPECT_EQ(cell(5, 4).reservColor, COL::NONE) << "a commit that changed the colour clears the staged one";
  EXPECT_EQ(cell(5, 4).sprite->color.r, 1.0f);
  // Three of the seven red goal cells stay red; the four that turned yellow miss.
  EXPECT_FLOAT_EQ(field().ten(), 100.0f * 3 / 7);
}

TEST_F(Field, EveryCellBurstsSwellsFadesAndFalls) {
  PlayPastIntro(0);
  Place({{5, 5}});
  SelectColor(COL::GREEN);
  Place({{0, 0}});
  LaunchAndExpand();
  h.Wait(0.3);
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y)
      if (board::IsCell(x, y)) {
        EXPECT_GT(cell(x, y).transform().localScale.x, 4.0f) << x << "," << y;
      }
  // Taken from the board and not from the cell, which may have begun to move by now.
  const float startY = board::CellPosition(5, 5).y;
  h.Wait(3.0);
  EXPECT_NEAR(cell(5, 5).transform().localScale.x, 7.0f, 0.01f);
  EXPECT_NEAR(Alpha(5, 5), 0.0f, 0.01f);
  EXPECT_LT(cell(5, 5).transform().position().y, startY - 0.5f);
  // Whole turns count as none: a rotation of 720 leaves 0.
  EXPECT_NEAR(std::fmod(cell(5, 5).transform().localRotation, 360.0f), 0.0f, 0.01f);
}

TEST_F(Field, APressThatSlidesOntoACellPlacesNothing) {
  PlayPastIntro(0);
  auto onCell = h.input.CanvasPositionOf(cell(5, 5).object());
  ASSERT_TRUE(onCell);
  // 500 canvas units above the cell, outside the field.
  const engine::Vec2 offField{onCell->x, onCell->y + 500};
  // Each event gets a frame of its own, so the press is handled off the field before the pointer
  // reaches the cell.
  h.input.pointer().Queue(engine::Pointer::Kind::Press, offField);
  h.Frames(1);
  h.input.pointer().Queue(engine::Pointer::Kind::Move, *onCell);
  h.Frames(1);
  h.input.pointer().Queue(engine::Pointer::Kind::Release, *onCell);
  h.Wait(kThrow + 0.1);
  EXPECT_EQ(SeedsLying(), 0);
  // No seed was spent either, which leaves the one red seed for the tap below.
  EXPECT_EQ(gm().round().stock()[0], 1);
  TapCell(5, 5);
  h.Wait(kThrow + 0.1);
  EXPECT_EQ(SeedsLying(), 1) << "a press that starts on the cell places a seed";
}

TEST_F(Field, AnUnchangedCommitKeepsItsStagedColour) {
  Build();
  PanelProcess& c = cell(2, 2);
  c.CompelColor(COL::NONE);
  c.ApplyColor();
  EXPECT_EQ(c.colorNum, COL::NONE);
  // The seed already makes the cell blue, so staging and committing blue changes nothing. The
  // staged colour then stays, whereas a commit that changes the colour resets it to NONE.
  c.SetSeed(COL::BLUE);
  c.CompelColor(COL::BLUE);
  c.ApplyColor();
  EXPECT_EQ(c.reservColor, COL::BLUE);
  EXPECT_EQ(c.sprite->color, (engine::Color{0.3f, 0.3f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace game_test
