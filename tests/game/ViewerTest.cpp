// The goal overlay, the small guide and the frame: their copies of the 91 cells and how they are coloured.
#include "GameScene.h"
#include "engine/input/Colliders.h"
#include "game/FramePanelViewer.h"
#include "game/GoalPanelProcess.h"
#include "game/GoalViewer.h"
#include "game/MiniGuideViewer.h"
#include "game/PanelColliderProcess.h"
#include "game/TableColor.h"

namespace game_test {
namespace {

// The markers' colour while the overlay is hidden, and also while it is shown for a goal without
// any colour.
constexpr engine::Color kMidGrey{0.5f, 0.5f, 0.5f, 1};

// Stage 0 has a red flower with a green centre and a blue corner, so a cell copied to the wrong
// place shows up as a wrong colour. Stage 1 has a goal without colour.
class Viewers : public GameScene {
 protected:
  void SetUp() override {
    auto goal = Goal(kFlower, COL::RED);
    goal(5, 5) = COL::GREEN;
    goal(0, 0) = COL::BLUE;
    WriteStage(0, goal, {1, 1, 1, 0});
    WriteStage(1, board::EmptyField(), {1, 0, 0, 0});
  }
  // Runs one frame after opening the stage, so that the viewers have built their copies before a
  // test reads them.
  void Start(int stage) {
    Play(stage);
    h.Frames(1);
  }
  GoalViewer& goal() const { return *gm().goalViewer; }
  MiniGuideViewer& guide() const { return *gm().miniGuideViewer; }
  FramePanelViewer& frame() const { return *gm().framePanelViewer; }
  engine::Color Marker(int x, int y) const { return goal().goals[x][y]->sprite->color; }
};

// Each layer must hold a copy of every cell at the same place but its own depth, with panel and
// collider scripts switched off so that copies cannot react to play. The goal marker script stays
// on in the goal layer alone.
TEST_F(Viewers, EveryViewerCopiesTheCellsByNameAndPlaceWithoutTheirPlay) {
  Start(0);
  const struct {
    const char* parent;
    const char* name;
    float depth;
    bool goalMarkers;
  } layers[] = {{"frameObject", "FrameBack", 0, false},
                {"goalObject", "Goal", -0.5f, true},
                {"frontObject", "FrameFront", 0.5f, false},
                {"miniGuide", "Guide", 0.5f, false}};
  for (const auto& layer : layers) {
    SCOPED_TRACE(layer.parent);
    engine::Object* parent = Any(layer.parent);
    ASSERT_TRUE(parent);
    // Counting children by prefix finds surplus copies that the lookup by name below would miss.
    int copies = 0;
    for (const auto& child : parent->children())
      copies += child->name().starts_with(std::string(layer.name) + "_") ? 1 : 0;
    EXPECT_EQ(copies, board::CELL_COUNT);
    // Walks the full 11 by 11 square. Of its 121 positions 91 are cells, and the other 30 must
    // have no copy.
    for (int x = 0; x < 11; ++x)
      for (int y = 0; y < 11; ++y) {
        engine::Object* copy = parent->Find(board::CellName(layer.name, x, y));
        ASSERT_EQ(copy != nullptr, board::IsCell(x, y)) << x << "," << y;
        if (!copy) continue;
        const board::CellPoint at = board::CellPosition(x, y);
        EXPECT_EQ(copy->transform().localPosition, (engine::Vec3{at.x, at.y, layer.depth}));
        EXPECT_FALSE(copy->GetComponent<PanelProcess>()->enabled);
        EXPECT_FALSE(copy->GetComponentInChildren<engine::PolygonCollider>(true)->enabled);
        EXPECT_FALSE(copy->GetComponentInChildren<PanelColliderProcess>(true)->enabled);
        EXPECT_EQ(copy->GetComponent<GoalPanelProcess>()->enabled, layer.goalMarkers);
      }
  }
  // The grids hold the copies of the cells and nothing elsewhere.
  EXPECT_FALSE(goal().goals[6][0]);
  // Neighbouring positions on the edge of the hexagon: (5, 0) is a cell while (6, 0) is not, and
  // likewise (10, 5) and (10, 4).
  EXPECT_TRUE(goal().goals[5][0]);
  EXPECT_FALSE(guide().guides[10][4]);
  EXPECT_TRUE(frame().guides[10][5]);
}

TEST_F(Viewers, TheOverlayShowsTheGoalColoursAndGreyWhereTheGoalHasNone) {
  Start(0);
  EXPECT_FALSE(goal().isShow);
  EXPECT_EQ(Marker(5, 4), kMidGrey);
  goal().ChangeShowFlag();
  EXPECT_TRUE(goal().isShow);
  EXPECT_EQ(Marker(5, 4), game::TableColor(COL::RED));
  EXPECT_EQ(Marker(5, 5), game::TableColor(COL::GREEN));
  EXPECT_EQ(Marker(0, 0), game::TableColor(COL::BLUE));
  // A cell outside the goal takes the alternative grey when the overlay is on; the small guide
  // uses the plain one.
  EXPECT_EQ(Marker(9, 5), game::TableColor(COL::GLAY_ALT));
  // Setting the flag to the state it already has must not toggle it, unlike the call without an
  // argument.
  goal().ChangeShowFlag_(true);
  EXPECT_EQ(Marker(5, 5), game::TableColor(COL::GREEN));
  goal().ChangeShowFlag();
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y) {
      // Positions outside the hexagon have no marker, and Marker() would dereference an empty
      // entry there.
      if (board::IsCell(x, y)) {
        EXPECT_EQ(Marker(x, y), kMidGrey) << x << "," << y;
      }
    }
}

TEST_F(Viewers, TheSmallGuideShowsTheGoalAndDarkGreyElsewhere) {
  Start(0);
  EXPECT_EQ(guide().guides[5][5]->color, game::TableColor(COL::GREEN));
  EXPECT_EQ(guide().guides[4][4]->color, game::TableColor(COL::RED));
  EXPECT_EQ(guide().guides[9][5]->color, game::TableColor(COL::GLAY));
  EXPECT_FLOAT_EQ(guide().guides[5][5]->object().parent()->transform().localScale.x, 1.02f);
}

// With no colour in the goal, showing the overlay leaves the markers at the hidden grey instead of
// the alternative grey used beside coloured cells.
TEST_F(Viewers, AGoalWithoutColourIsAllGrey) {
  Start(1);
  goal().ChangeShowFlag_(true);
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y)
      if (board::IsCell(x, y)) {
        EXPECT_EQ(Marker(x, y), kMidGrey);
        EXPECT_EQ(guide().guides[x][y]->color, game::TableColor(COL::GLAY));
      }
}

TEST_F(Viewers, TheFrameHasWhiteWellsBehindAndRimsInTheCellsColourInFront) {
  Start(0);
  // Samples one cell in both frame layers. The back copy is looked up by name, while the frame's
  // own grid refers to the front rims.
  engine::Object* back = Any("frameObject")->Find("FrameBack_3_7");
  const auto* well = back->GetComponentInChildren<engine::SpriteRenderer>(true);
  EXPECT_EQ(well->sprite, frame().hexagonSpr_Back);
  EXPECT_EQ(well->color, engine::Color::White());
  const auto* rim = frame().guides[3][7].get();
  EXPECT_EQ(rim->sprite, frame().hexagonSpr_Front);
  EXPECT_EQ(rim->color, engine::Color::White());
  EXPECT_NE(frame().hexagonSpr_Back, frame().hexagonSpr_Front);
}

}  // namespace
}  // namespace game_test
