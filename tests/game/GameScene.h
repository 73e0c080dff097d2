// The real game scene on the headless engine, over an asset folder of its own: the product settings and stages
// written by the test. A test starts a stage as the title would and drives it by taps and time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/FieldData.h"
#include "board/Hex.h"
#include "data/Data.h"
#include "data/PlayRequest.h"
#include "data/StageResource.h"
#include "game/FieldHandler.h"
#include "game/GUIController.h"
#include "game/GameManager.h"
#include "game/PanelProcess.h"
#include "game/Seed.h"
#include "scenes/Scenes.h"
#include "support/SceneHarness.h"
#include "support/TempDir.h"

namespace game_test {

// The cell (5, 5) and its six neighbours: what one seed in the middle colours.
inline const std::vector<board::GridPos> kFlower = {{5, 5}, {5, 4}, {6, 5}, {5, 6}, {4, 6}, {4, 5}, {4, 4}};

// A goal with `color` on the given cells and nothing elsewhere.
inline board::FieldData Goal(const std::vector<board::GridPos>& cells, int color) {
  board::FieldData goal = board::EmptyField();
  for (auto p : cells) goal(p.x, p.y) = color;
  return goal;
}

class GameScene : public ::testing::Test {
 protected:
  // Seconds from the scene start until the intro has made the first bomb and ended the goal blink.
  static constexpr double kIntro = 3.1;
  // A throw takes this long and the launch button shows when it lands.
  static constexpr double kThrow = 0.75;

  GameScene() {
    std::filesystem::create_directories(assets_ / "Stages");
    std::filesystem::copy_file(testing_support::AssetDir() / "product.json", assets_ / "product.json");
    h.engine.resources().SetRoot(assets_);
  }

  void WriteStage(int stage, const board::FieldData& goal, std::vector<std::int32_t> seeds) {
    const std::string name = (stage < 10 ? "s0" : "s") + std::to_string(stage) + ".json";
    std::ofstream(assets_ / "Stages" / name) << data::WriteStageResource(goal, seeds);
  }

  // A built-in stage below 1000, an own firework of slot n - 1000 from 1000.
  static data::PlayRequest Request(int stageNum) {
    return stageNum >= data::ORIGINAL_STAGE_BASE ? data::PlayRequest::Own(stageNum - data::ORIGINAL_STAGE_BASE)
                                                 : data::PlayRequest::BuiltIn(stageNum);
  }
  // Starts the game scene on what the title would leave, in the language the title would have read. The scene
  // is live and started after this.
  void Play(data::PlayRequest play, int language = 0) {
    h.engine.prefs().SetInt("SUB", language);
    Data& progress = Data::Live();
    progress.play = std::move(play);
    progress.sub = language;
    h.engine.LoadScene("GameMain");
    h.Frames(1);
  }
  void Play(int stageNum, int language = 0) { Play(Request(stageNum), language); }
  // Plays up to the end of the stage controller's start-up.
  void Started(data::PlayRequest play, int language = 0) {
    Play(std::move(play), language);
    h.Frames(1);
  }
  void Started(int stageNum, int language = 0) { Started(Request(stageNum), language); }
  void PlayPastIntro(int stageNum, int language = 0) {
    Play(stageNum, language);
    h.Wait(kIntro);
  }

  GameManager& gm() const { return *h.engine.FindFirst<GameManager>(); }
  FieldHandler& field() const { return *gm().fieldHandler; }
  Data& data() const { return *gm().data; }
  PanelProcess& cell(int x, int y) const { return *field().Cell(x, y); }

  // Taps the play field's own cell where it shows on the canvas.
  void TapCell(int x, int y) {
    auto where = h.input.CanvasPositionOf(cell(x, y).object());
    ASSERT_TRUE(where);
    h.TapAt(*where);
  }
  void SelectColor(int color) { h.Tap("gui_SeedSelect" + std::to_string(color - 1)); }
  // Places seeds and waits until the last has landed and the stock display has followed.
  void Place(const std::vector<board::GridPos>& cells) {
    for (auto p : cells) TapCell(p.x, p.y);
    h.Wait(kThrow);
  }
  bool Shown(const std::string& name) const {
    engine::Object* o = h.Find(name);
    return o && o->activeInHierarchy();
  }
  // A scene object by name, active or not.
  engine::Object* Any(const std::string& name) const {
    engine::Object* found = nullptr;
    h.engine.ForEachLiveObject([&](engine::Object& o) {
      if (!found && o.name() == name) found = &o;
    });
    return found;
  }
  // Presses the launch button and waits until the verdict has come and the end buttons are in.
  void LaunchToEnd() {
    h.Tap("ExpButton");
    h.Wait(4.5);
  }
  std::string Counter(int color) const { return gm().SeedCountText[color - 1]->text; }
  int SeedsLying() const {
    int n = 0;
    for (int x = 0; x < board::MAX_WIDTH; ++x)
      for (int y = 0; y < board::MAX_HEIGHT; ++y) n += field().GetPlacedSeed(x, y) ? 1 : 0;
    return n;
  }

  testing_support::SceneHarness h;

 private:
  testing_support::TempDir folder_;
  const std::filesystem::path assets_ = folder_.path();
};

}  // namespace game_test
