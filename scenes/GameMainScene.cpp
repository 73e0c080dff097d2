// The game scene "GameMain": one play of a stage under the night sky, from the intro to the verdict.
#include <cmath>

#include "app/AdHooks.h"
#include "app/ProductSettings.h"
#include "data/Data.h"
#include "game/FieldHandler.h"
#include "game/FramePanelViewer.h"
#include "game/GUIController.h"
#include "game/GameManager.h"
#include "game/GameSub.h"
#include "game/GoalViewer.h"
#include "game/MiniGuideViewer.h"
#include "game/ReviewManager.h"
#include "game/ShapeFieldViewer.h"
#include "scenes/Build.h"
#include "scenes/StoreNoticeBoard.h"
#include "scenes/Scenes.h"
#include "scenes/Twinkle.h"
#include "scenes/art/GameArt.h"
#include "scenes/art/Paint.h"
#include "scenes/art/Palette.h"
#include "scenes/game/GameMainParts.h"

namespace scenes {

namespace {

template <class T>
T& Controller(engine::Scene& scene, const char* name) {
  return scene.CreateRoot(name).AddComponent<T>();
}

// A small twinkle that follows the pointer over the sky.
void AddCursor(engine::Scene& scene) {
  auto& star = AddSprite(scene.CreateRoot("Cursor"), "Sparkle", {0, 0, 0}, "fx/star", {0.34f, 0.34f}, 40,
                         palette::kGoldLight.WithAlpha(0.8f));
  star.object().AddComponent<CursorController>();
  auto& twinkle = star.object().AddComponent<Twinkle>();
  twinkle.low = 0.35f;
  twinkle.high = 0.85f;
  twinkle.speed = 7;
}

}  // namespace

// Whether a star there would lie under the board or the guide's plate. The stars stay in the open sky: a star
// that changes under them would have the window draw them again every frame instead of keeping them.
bool UnderTheBoard(engine::Vec3 at) {
  const float dx = at.x - FIELD_CENTRE.x, dy = at.y - FIELD_CENTRE.y;
  const bool board = dx * dx + dy * dy < 3.1f * 3.1f;
  const bool guide = std::abs(at.x - MINI_GUIDE_X) < 1.4f && std::abs(at.y - MINI_GUIDE_Y) < 1.25f;
  return board || guide;
}

void AddTwinklingStars(engine::Scene& scene) {
  engine::Object& stars = scene.CreateRoot("Twinkles");
  art::Scatter rng(0x7a1);
  for (int i = 0; i < 18; ++i) {
    engine::Vec3 at;
    do {
      at = {rng.Range(-9.3f, 9.3f), rng.Range(-1.0f, 5.2f), 0};
    } while (UnderTheBoard(at));
    const float size = rng.Range(0.12f, 0.3f);
    auto& star = AddSprite(stars, "Star", at, "fx/star", {size, size}, -98, engine::Color::Hex(0xfff6d8));
    auto& twinkle = star.object().AddComponent<Twinkle>();
    twinkle.speed = rng.Range(0.8f, 2.2f);
    twinkle.phase = rng.Range(0, 6.28f);
    twinkle.low = 0.15f;
  }
}

GameMainParts BuildGameScene(engine::Scene& scene) {
  AddCamera(scene);
  AddNightSky(scene);
  AddTwinklingStars(scene);

  // The progress object comes from the title; a stage started directly brings its own.
  if (!engine::Engine::Get().FindFirst<Data>()) scene.CreateRoot("Data").AddComponent<Data>();

  GameMainParts parts{scene,
                      Controller<GameManager>(scene, "GameManager"),
                      Controller<FieldHandler>(scene, "FieldHandler"),
                      Controller<GUIController>(scene, "GUIController"),
                      Controller<GoalViewer>(scene, "GoalViewer"),
                      Controller<MiniGuideViewer>(scene, "MiniGuideViewer"),
                      Controller<FramePanelViewer>(scene, "FramePanelViewer"),
                      Controller<ShapeFieldViewer>(scene, "ShapeFieldViewer"),
                      Controller<GameSub>(scene, "GameSub"),
                      {},
                      {}};
  Controller<AdHooks>(scene, "AdHooks");
  const app::ProductSettings product = app::Product();
  auto& reviews = Controller<ReviewManager>(scene, "ReviewManager");
  reviews._iosID = product.iosID;
  reviews._androidID = product.androidID;
  reviews._canReviewInApp = product.canReviewInApp;

  GameManager& gm = parts.gameManager;
  gm.gUIController = engine::Ref<GUIController>(parts.gui);
  gm.fieldHandler = engine::Ref<FieldHandler>(parts.field);
  gm.goalViewer = engine::Ref<GoalViewer>(parts.goalViewer);
  gm.miniGuideViewer = engine::Ref<MiniGuideViewer>(parts.miniGuideViewer);
  gm.framePanelViewer = engine::Ref<FramePanelViewer>(parts.framePanelViewer);
  gm.shapeFieldViewer = engine::Ref<ShapeFieldViewer>(parts.shapeFieldViewer);

  BuildField(parts);
  BuildHud(parts);
  BuildHints(parts);
  BuildLaunchLayer(parts);
  BuildHowToPlay(parts);
  BuildLoading(parts);
  AddStoreNotice(scene, {350, 430}, 1140);
  parts.field.Wire(parts.fieldParts);
  AddCursor(scene);
  return parts;
}

// Drops the parts, as this scene needs no changes. The create scene calls BuildGameScene itself
// and uses them to rewire the launch button and add its naming board.
void BuildGameMain(engine::Scene& scene) { BuildGameScene(scene); }

}  // namespace scenes
