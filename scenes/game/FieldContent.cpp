// The field in the world: the layers over the cells (wells, cells, goal marks, rims, seeds, the result shape),
// the templates copied at run time, and the small guide on its plate.
#include "engine/input/Colliders.h"
#include "game/FieldHandler.h"
#include "game/FramePanelViewer.h"
#include "game/GUIController.h"
#include "game/GoalPanelProcess.h"
#include "game/GoalViewer.h"
#include "game/MiniGuideViewer.h"
#include "game/PanelColliderProcess.h"
#include "game/PanelProcess.h"
#include "game/Seed.h"
#include "game/ShapeFieldViewer.h"
#include "game/ShapePanelProcess.h"
#include "scenes/Breathe.h"
#include "scenes/Build.h"
#include "scenes/ColourAid.h"
#include "scenes/art/GameArt.h"
#include "scenes/art/Palette.h"
#include "scenes/game/GameMainParts.h"

namespace scenes {

using engine::Object;
using engine::Ref;
using engine::SpriteRenderer;

namespace {

// A hexagon of the field: about 0.515 across the flats, a little narrower so neighbours keep a seam.
constexpr engine::Vec2 kCellSize{0.5f, 0.577f};
constexpr float kTouchRadius = 0.28f;
constexpr engine::Vec2 kSeedSize{0.36f, 0.36f};
constexpr engine::Vec2 kBombSize{2.6f, 2.6f};
constexpr float kBallMarkSize = 0.2f;  // the colour aid's marks on the ball in hand, as a part of it
constexpr float kFieldScale = 0.95f;

// The play cell: its behaviour, the goal marker's behaviour (off), the picture and the touch area.
void CellTemplate(Object& o) {
  auto& cell = o.AddComponent<PanelProcess>();
  auto& goal = o.AddComponent<GoalPanelProcess>();
  goal.enabled = false;
  // White: the frame's rims copy this colour; the cell itself paints its own at once.
  SpriteRenderer& picture = AddSprite(o, "Sprite", {0, 0, 0}, art::kCell, kCellSize, layer::kCell);
  cell.sprite = Ref<SpriteRenderer>(picture);
  goal.sprite = Ref<SpriteRenderer>(picture);
  AddColourAid(o, picture);
  Object& touch = o.AddChild("Touch");
  touch.AddComponent<engine::PolygonCollider>().points = engine::PolygonCollider::Hexagon(kTouchRadius);
  touch.AddComponent<PanelColliderProcess>().panelProcess = Ref<PanelProcess>(cell);
}

// The cell of the result shape: like a play cell with the shape's behaviour.
void ShapeTemplate(Object& o) {
  o.AddComponent<PanelProcess>();
  auto& shape = o.AddComponent<ShapePanelProcess>();
  SpriteRenderer& picture =
      AddSprite(o, "Sprite", {0, 0, 0}, art::kCell, kCellSize, layer::kCell, engine::Color::Clear());
  shape.sprite = Ref<SpriteRenderer>(picture);
  AddColourAid(o, picture);
  Object& touch = o.AddChild("Touch");
  touch.AddComponent<engine::PolygonCollider>().points = engine::PolygonCollider::Hexagon(kTouchRadius);
  touch.AddComponent<PanelColliderProcess>();
}

void SeedTemplate(Object& o) {
  o.AddComponent<Seed>();
  AddColourAid(o, AddSprite(o, "Sprite", {0, 0.03f, 0}, art::kSeed, kSeedSize, layer::kCell));
}

// The held ball: the ball first (it takes the tint), then the fizzing fuse.
void BombTemplate(Object& o) {
  SpriteRenderer& ball = AddSprite(o, "Ball", {0, 0, 0}, art::kBomb, kBombSize, layer::kBomb);
  ball.object().AddComponent<Breathe>();
  // Measured against the bomb, so that its growing in is no swell.
  AddColourAid(ball.object(), ball, kBallMarkSize);
  SpriteRenderer& fuse =
      AddSprite(o, "Fuse", {0.42f, 1.05f, 0}, "fx/spark", {0.9f, 0.9f}, layer::kBomb, palette::kSpark);
  auto& flicker = fuse.object().AddComponent<Breathe>();
  flicker.amount = 0.25f;
  flicker.period = 0.23f;
}

Object& Group(Object& parent, const char* name) { return parent.AddChild(name); }

}  // namespace

void BuildField(GameMainParts& p) {
  FieldParts& field = p.fieldParts;
  Object& stage = p.scene.CreateRoot("FieldStage");
  stage.transform().localPosition = FIELD_CENTRE;
  stage.transform().localScale = {FIELD_STAGE_SCALE, FIELD_STAGE_SCALE, 1};
  Object& root = stage.AddChild("feelds0");
  root.transform().localScale = {kFieldScale, kFieldScale, kFieldScale};
  p.gui.feelds = {Ref<Object>(root)};

  // Children draw in this order: wells, cells, goal marks, rims, seeds, the result shape.
  Object& frame = Group(root, "frameObject");
  Object& cells = Group(root, "panelsParent");
  Object& goals = Group(root, "goalObject");
  Object& front = Group(root, "frontObject");
  Object& seeds = Group(root, "seedObjects");
  Object& shapes = Group(root, "shapePanelParent");
  // In the burst the cells swell to many times their size and cover the screen several times over, as soft
  // light: they are drawn together, at a lower resolution while they are that large, and that picture is made
  // every third frame (the swell and the fade change it little from one frame to the next).
  cells.AddComponent<engine::SpriteGroup>().remakeEvery = 3;

  field.panelPrefab = CellTemplate;
  field.panelsParent = Ref<Object>(cells);
  field.seedPrefab = SeedTemplate;
  field.seedsParent = Ref<Object>(seeds);
  field.bomPrefab = BombTemplate;
  field.frameObject = Ref<Object>(frame);
  field.frontObject = Ref<Object>(front);
  field.goalObject = Ref<Object>(goals);
  field.seedObjects = Ref<Object>(seeds);

  p.goalViewer.goalsParent = Ref<Object>(goals);
  p.goalViewer.goalSprite = art::kGoalMark;
  p.framePanelViewer.framePanelParent = Ref<Object>(frame);
  p.framePanelViewer.frontPanelParent = Ref<Object>(front);
  p.framePanelViewer.hexagonSpr_Back = art::kWell;
  p.framePanelViewer.hexagonSpr_Front = art::kRim;
  p.shapeFieldViewer.shapePanelParent = Ref<Object>(shapes);
  p.shapeFieldViewer.shapePanelPrefab = ShapeTemplate;

  // The small guide sits on its own plate beside the model board; the intro slides it in.
  Object& guide = p.scene.CreateRoot("miniGuide");
  guide.transform().localPosition = {MINI_GUIDE_X, MINI_GUIDE_Y, 0};
  const float guideScale = MINI_GUIDE_SCALE * GuideScaleForAid();
  guide.transform().localScale = {guideScale, guideScale, 1};
  AddSprite(guide, "Plate", {0, 0, 0}, art::kGuidePlate, {6.9f, 6.0f}, layer::kGuidePlate);
  p.miniGuideViewer.miniGuidesParent = Ref<Object>(guide);
  p.gui.miniGuide = Ref<Object>(guide);
  field.miniguide = Ref<Object>(guide);
}

}  // namespace scenes
