// The game scene "GameMain": one play of a stage under the night sky, from the intro to the verdict.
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
#include "scenes/Scenes.h"
#include "scenes/art/GameArt.h"
#include "scenes/game/GameMainParts.h"
#include "title/AdHooks.h"

namespace scenes {

namespace {

template <class T>
T& Controller(engine::Scene& scene, const char* name) {
  return scene.CreateRoot(name).AddComponent<T>();
}

}  // namespace

void BuildGameMain(engine::Scene& scene) {
  art::AddGameArt(engine::sdl::Art());
  AddCamera(scene);
  AddNightSky(scene);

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
  BuildLaunchLayer(parts);
  BuildHowToPlay(parts);
  BuildLoading(parts);
}

}  // namespace scenes
