// The game scene is built in parts (field, heads-up display, launch layer, overlays); the controllers they wire
// are made first and handed to each part here.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/FieldParts.h"

class GameManager;
class FieldHandler;
class GUIController;
class GoalViewer;
class MiniGuideViewer;
class FramePanelViewer;
class ShapeFieldViewer;
class GameSub;

namespace scenes {

class FireworkBurst;

struct GameMainParts {
  engine::Scene& scene;
  GameManager& gameManager;
  FieldHandler& field;
  GUIController& gui;
  GoalViewer& goalViewer;
  MiniGuideViewer& miniGuideViewer;
  FramePanelViewer& framePanelViewer;
  ShapeFieldViewer& shapeFieldViewer;
  GameSub& gameSub;
  // Set by the heads-up display: the group the launch fades out.
  engine::Ref<engine::CanvasGroup> hud;
  // What the parts give the field; it is handed over once they are built.
  FieldParts fieldParts;
};

// Where the field stands in the world, how much larger than its layout it is drawn, and where and how large
// the small guide is.
inline constexpr engine::Vec3 FIELD_CENTRE{0.7f, -0.25f, 0};
inline constexpr float FIELD_STAGE_SCALE = 1.12f;
inline constexpr float MINI_GUIDE_SCALE = 0.33f;
inline constexpr float MINI_GUIDE_X = -3.55f;
inline constexpr float MINI_GUIDE_Y = 0.95f;

// Sorting orders of the world, back to front.
namespace layer {
inline constexpr int kLaunchSky = -90;
inline constexpr int kLaunchTown = -80;
inline constexpr int kLaunchSite = -70;
inline constexpr int kHanabi = -50;
inline constexpr int kGuidePlate = -5;
inline constexpr int kWell = 0;
inline constexpr int kCell = 2;
inline constexpr int kGoal = 4;
inline constexpr int kRim = 6;
inline constexpr int kSeed = 8;
inline constexpr int kBomb = 9;
inline constexpr int kShape = 10;
inline constexpr int kShell = 20;
}  // namespace layer

// Canvases, back to front.
namespace canvas {
inline constexpr int kHud = 0;
inline constexpr int kLaunch = 10;
inline constexpr int kHowToPlay = 20;
inline constexpr int kLoading = 30;
}  // namespace canvas

// The button grows a little under the pointer and settles back when it leaves (the HUD's press feedback).
void PressFeedback(engine::Object& button);
// A scatter of stars that twinkle on their own above the painted sky.
void AddTwinklingStars(engine::Scene& scene);

// The game scene's content with its controllers wired, shared by "GameMain" and the create scene.
GameMainParts BuildGameScene(engine::Scene& scene);

void BuildField(GameMainParts& parts);
void BuildHud(GameMainParts& parts);
// Needs the field: the burst reads the finished pattern from it.
void BuildLaunchLayer(GameMainParts& parts);
void BuildHowToPlay(GameMainParts& parts);
// Needs the field and the heads-up display: the hint button and the marks it sets on the cells.
void BuildHints(GameMainParts& parts);
void BuildLoading(GameMainParts& parts);

}  // namespace scenes
