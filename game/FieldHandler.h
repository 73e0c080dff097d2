// The field of the game scene: builds the 91 cells, steps between neighbours, snapshots the colours, expands
// them at the launch and compares them with the goal. The seeds lying on it and the launch work on it too.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "board/FieldData.h"
#include "board/Hex.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/CellGrid.h"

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

  // --- the board
  engine::Ref<GameManager> gameManager;
  engine::Template panelPrefab;  // one cell, with a PanelProcess and a child carrying the touch outline
  engine::Ref<engine::Object> panelsParent;
  CellGrid<PanelProcess> panels;
  // Quality in percent of the last comparison with a goal.
  float ten = 0;
  // Launches counted toward the store review request.
  int review = 0;

  // --- seeds
  engine::Template seedPrefab;
  engine::Ref<engine::Object> seedsParent;
  std::vector<engine::Ref<Seed>> seedList;  // in the order they landed
  std::array<std::array<bool, MAX_HEIGHT>, MAX_WIDTH> seedReservs{};  // a seed is flying to [x][y]
  engine::Ref<engine::Object> bom;  // the held gunpowder ball
  engine::Ref<engine::SpriteRenderer> chara;
  std::array<std::string, 3> csp;  // thrower sprites: normal, throwing, out of stock
  std::array<engine::Ref<engine::Object>, 3> notEnoughAnimObj;

  // Builds the cells "Panel_x_y" under panelsParent and reads the review counter.
  void Init(GameManager& manager);

  bool CheckCorrectivePanel(int x, int y) const { return board::IsCell(x, y); }
  // Steps (x, y) to its neighbour in direction `angle`; no range check.
  static void GainGridPosByAngle(int angle, int& x, int& y);
  // The cells' colours, -1 where there is no cell.
  board::FieldData GetFieldData() const;
  // Stores the quality against `goal` in `ten`; true when the stage counts as cleared.
  bool CheckEqualFieldData(const board::FieldData& goal);
  // Every cell takes the mix of its own and its neighbours' colours, all at once, then bursts.
  void ExpandColor();

  void CreateSeed(int x, int y);
  Seed* GetPlacedSeed(int x, int y) const;
  void RemoveSeed(Seed* seed);

 private:
  // The colour cell (x, y) takes from the field as it stands in `now` (off-board neighbours read NONE).
  static int CompareColor(const board::FieldData& now, int x, int y);
};
