// The controller of one play of a stage: builds the scene's parts, loads the stage, keeps the seed stock and the
// selected colour, records a clear, and leads on to a retry, the next stage, the title or a share.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Round.h"
#include "engine/core/AsyncLoad.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class GUIController;
class FieldHandler;
class GoalViewer;
class MiniGuideViewer;
class FramePanelViewer;
class ShapeFieldViewer;
class Data;

class GameManager : public engine::Component {
 public:
  static constexpr int SEED_TYPES = board::SEED_TYPES;
  // Stage numbers from here on are player-made fireworks (own from 1000, published from 10000).
  static constexpr int ORIGINAL_STAGE_BASE = 1000;
  static constexpr int PUBLISHED_STAGE_BASE = 10000;
  // Every fifth advance to the next stage passes the advertisement hook.
  static constexpr int AD_INTERVAL = 5;
  static constexpr int FALLBACK_SEEDS = 3;
  static constexpr float SHOW_DELAY = 0.75f;

  // Create mode is on: set by the title before it loads "CriateMode".
  static inline bool CriateMode = false;
  // One-shot release of a held scene switch.
  static inline bool SceneJump = false;
  // A built-in stage to play at once, skipping the title (`starwindow --stage N`): the first start-up takes it,
  // with the language the title would have read.
  static inline std::optional<int> bootStage;

  // --- wired in the scene
  engine::Ref<GUIController> gUIController;
  engine::Ref<FieldHandler> fieldHandler;
  engine::Ref<GoalViewer> goalViewer;
  engine::Ref<MiniGuideViewer> miniGuideViewer;
  engine::Ref<FramePanelViewer> framePanelViewer;
  engine::Ref<ShapeFieldViewer> shapeFieldViewer;
  std::array<engine::Ref<engine::Label>, 3> SeedCountText;
  std::array<engine::Ref<engine::Object>, 3> gui_SeedSelect;
  std::string originalStageName;
  engine::Ref<engine::Slider> Slider;
  engine::Ref<engine::Object> Loading;

  // --- state of the play
  engine::Ref<Data> data;
  bool isStageCleared = false;
  bool createMode = false;
  std::shared_ptr<engine::AsyncLoad> async;
  int ad = 0;

  void Start() override;

  // The round being played: goal, stock, selected colour, seeds and the launched field.
  board::Round& round() { return round_; }
  const board::Round& round() const { return round_; }

  // Seed stock and colour choice.
  void ShowSeedsAmount(bool isDelay);
  void ChoiceSeedColor(int color);

  void StartCreateMode();
  void InPlayerAction_Before() {}
  void InPlayerAction_After();
  void SetStageClear();

  // End buttons.
  void RetryStage();
  void StartNextStage();
  void ReturnTitle();
  void TweetProcess();

 private:
  // A game scene started without the title makes the progress object the title would have made.
  static Data& MakeData();
  void TakeBootStage();
  void LoadStage();
  void ShowThrowerState();
  void BeginHeldSwitch(std::string_view scene);

  board::Round round_;
};
