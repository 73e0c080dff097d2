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
#include "data/FileManager.h"
#include "data/PlayRequest.h"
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
  // Every fifth advance to the next stage passes the advertisement hook.
  static constexpr int AD_INTERVAL = 5;
  static constexpr int FALLBACK_SEEDS = 3;
  static constexpr float SHOW_DELAY = 0.75f;  // the thrower and launch button take the stock's state after the start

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
  // A hint was given in this play; a clear records it.
  bool hintUsed = false;
  // One-shot release of the held scene switch; the advertisement hook sets it too.
  bool SceneJump = false;
  int ad = 0;

  void Start() override;

  // The round being played: goal, stock, selected colour, seeds and the launched field.
  board::Round& round() { return round_; }
  const board::Round& round() const { return round_; }
  // What is played, as the progress object hands it over.
  const ::data::PlayRequest& request() const;
  bool createMode() const { return request().CreateMode(); }
  // The name and message of the player-made firework being played; empty for a built-in stage.
  const FileManager::Firework& firework() const { return firework_; }

  // Seed stock and colour choice: the counters, then the thrower and the launch button as the stock stands (with
  // `isDelay`, SHOW_DELAY later).
  void ShowSeedsAmount(bool isDelay);
  void ShowSeedCounts();
  // The thrower and the launch button as the stock stands; a throw's landing calls it.
  void ShowThrowerState();
  void ChoiceSeedColor(int color);
  // The colour has no seed left: its counter shakes to a soft cue.
  void ShowNoneLeft(int color);

  void StartCreateMode();
  void InPlayerAction_After();
  void SetStageClear();

  // End buttons.
  void RetryStage();
  void StartNextStage();
  void ReturnTitle();
  void TweetProcess();
  // A retry, the next stage or the title is on its way.
  bool Leaving() const { return async != nullptr; }

 private:
  void LoadStage();
  // Today's firework of the UTC date "YYYY-MM-DD"; false for a date that does not exist.
  static outcome::Result<FileManager::Stage, FileManager::Error> LoadDaily(const std::string& date);
  void BeginHeldSwitch(std::string_view scene);

  std::shared_ptr<engine::AsyncLoad> async;  // the load of the next stage or the title
  board::Round round_;
  FileManager::Firework firework_;
};
