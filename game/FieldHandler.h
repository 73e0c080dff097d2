// The field of the game scene: builds the 91 cells, steps between neighbours, snapshots the colours, expands
// them at the launch and compares them with the goal. The seeds lying on it and the launch work on it too.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/FieldData.h"
#include "board/Hex.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/CellGrid.h"
#include "game/FieldParts.h"

class GameManager;
class PanelProcess;
class Seed;

class FieldHandler : public engine::Component {
 public:
  static constexpr int MAX_WIDTH = board::MAX_WIDTH;
  static constexpr int MAX_HEIGHT = board::MAX_HEIGHT;
  static constexpr float DIST_X = board::DIST_X;
  static constexpr float DIST_Y = board::DIST_Y;
  static constexpr std::string_view KEY_REVIW = "REVIW";

  // Fired when the finished pattern opens as a firework (scene content sets off its sparks).
  engine::Event<> onFirework;

  // The scene's parts the field works on; given once, while the scene is built.
  void Wire(FieldParts parts) { parts_ = std::move(parts); }
  // Builds the cells "Panel_x_y" under panelsParent and reads the review counter.
  void Init(GameManager& manager);

  // The play cell at (x, y); null off the board or before Init.
  PanelProcess* Cell(int x, int y) const;
  // The template every view copies its cells from.
  const engine::Template& cellTemplate() const { return parts_.panelPrefab; }
  // The ball the thrower holds; none until the intro makes the first.
  engine::Object* heldBomb() const { return bom.get(); }
  // A launch has started; and it has not come to its verdict yet.
  bool launched() const { return endTap; }
  bool launchRunning() const { return endTap && !endShown; }

  // The cells' colours, -1 where there is no cell.
  board::FieldData GetFieldData() const;
  // Quality in percent of the last launch.
  float ten() const;
  // Every cell takes its colour of the launched round, all at once, then bursts.
  void ExpandColor();

  // A tap on cell (x, y): the round's rule for a tap, then the throw, the take-back or the none-left marker.
  void CreateSeed(int x, int y);
  Seed* GetPlacedSeed(int x, int y) const;

  // Makes a new bomb the held one; with `isStarting` it shows itself 1 s later.
  engine::Routine CreateEffectBomb(bool isStarting);
  // Tints the held bomb with colour index 0..2, or keeps the index for the first bomb.
  void ChangeEffectBombColor(int colorType);
  // Throws the held bomb onto cell (x, y), where it lands as a seed of the selected colour.
  engine::Routine Animation_set(int x, int y);
  // The thrower and the held bomb as the stock stands: at rest with the bomb, or out of stock without it.
  void ShowThrower(bool outOfStock);

  // The launch button: starts the launch once.
  void ExplosionPanels();
  // The launch button of create mode: warns of a missing name, message or seed, else starts the launch once.
  void Criate_ExplosionPanels();
  // A text in the quality label.
  void ShowQuality(const std::string& text);
  // A tap while the launch runs speeds up the rest of it, up to the verdict.
  void Update() override;
  void OnDestroy() override;

 private:
  FieldParts parts_;
  engine::Ref<GameManager> gameManager;
  CellGrid<PanelProcess> panels;
  int review = 0;                           // launches counted toward the store review request
  std::vector<engine::Ref<Seed>> seedList;  // the lying seeds' objects, in the order they landed
  engine::Ref<engine::Object> bom;          // the held gunpowder ball
  bool endTap = false;                      // a launch has started
  bool endShown = false;                    // its verdict is in and the end buttons come
  bool hurried = false;                     // a tap during the launch runs the rest of it faster, up to the verdict
  int reserv = -1;                          // a bomb colour index waiting for the next bomb

  // The score of one launch while it counts up.
  struct LaunchScore {
    float tokuten = 0;
    std::string cuo;
    std::string p;
  };

  void Land(int x, int y);
  // The seed taken back from (x, y) leaves the field.
  void DropSeed(int x, int y);
  void SetCharaSprite(int index);

  // The press: sound, music out, the launch layer and the black veil in.
  void BeginLaunch();
  // The timeline from the press to the firework, shared by play and create mode; each routine adds its own
  // ending once it is over (3.25 s after the press).
  engine::Routine Launch();
  engine::Routine StartAnimation();
  // The create-mode ending: the save into the slot, the saved notice and the creator's message.
  engine::Routine Criate_StartAnimation();
  void CommitSeeds();
  void OpenHanabi();
  // The score caption steps aside for the brightest second of the burst, then returns to its place.
  void CaptionAside();
  // Game time back at its own pace.
  void EndHurry();
  // The title's music under the result, after the verdict.
  engine::Routine ResultMusic();
  void CountUp(std::shared_ptr<LaunchScore> score);
  void Verdict(const LaunchScore& score);
  void SlideEndButtons(bool withNext);
  void CountReview();
  bool PlayerMadeStage() const;
};
