// The goal overlay: one marker over every cell of the play field that shows the goal colour while the overlay
// is shown and plain grey while it is hidden.
#pragma once

#include <string_view>

#include <string>

#include "board/FieldData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/CellGrid.h"
#include "game/GoalPanelProcess.h"

class GameManager;
class FieldHandler;

class GoalViewer : public engine::Component {
 public:
  static constexpr float DEPTH = -0.5f;
  static constexpr std::string_view LAYER = "Goal";  // its cell copies are "Goal_x_y"

  engine::Ref<GameManager> gameManager;
  engine::Ref<FieldHandler> fieldHandler;
  engine::Ref<engine::Object> goalsParent;
  CellGrid<GoalPanelProcess> goals;
  bool isShow = false;
  std::string goalSprite;

  // Builds a marker over every cell, hidden.
  void Init(GameManager& manager);
  void SetGoal(const board::FieldData& goalField);
  void ChangeShowFlag();
  void ChangeShowFlag_(bool on);
  void RefreshAllGoalPanels();
};
