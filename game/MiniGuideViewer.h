// The small goal guide: a copy of the field that always shows the goal pattern, dark grey where the goal has
// no colour.
#pragma once

#include <string_view>

#include "board/FieldData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/CellGrid.h"

class GameManager;
class FieldHandler;

class MiniGuideViewer : public engine::Component {
 public:
  static constexpr float DEPTH = 0.5f;
  static constexpr std::string_view LAYER = "Guide";  // its cell copies are "Guide_x_y"
  static constexpr float SCALE = 1.02f;

  engine::Ref<GameManager> gameManager;
  engine::Ref<FieldHandler> fieldHandler;
  engine::Ref<engine::Object> miniGuidesParent;
  CellGrid<engine::SpriteRenderer> guides;

  void Init(GameManager& manager);
  void SetGoal(const board::FieldData& goalField);
};
