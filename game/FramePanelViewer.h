// The frame of the field: a back layer of white hexagons under the cells and a front layer of rims over them.
#pragma once

#include <string_view>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/CellGrid.h"

class GameManager;
class FieldHandler;

class FramePanelViewer : public engine::Component {
 public:
  static constexpr float BACK_DEPTH = 0;
  static constexpr float FRONT_DEPTH = 0.5f;
  // Names of the two layers' cell copies: "FrameBack_x_y", "FrameFront_x_y".
  static constexpr std::string_view LAYER_BACK = "FrameBack";
  static constexpr std::string_view LAYER_FRONT = "FrameFront";

  engine::Ref<GameManager> gameManager;
  engine::Ref<FieldHandler> fieldHandler;
  engine::Ref<engine::Object> framePanelParent;
  engine::Ref<engine::Object> frontPanelParent;
  std::string hexagonSpr_Back;
  std::string hexagonSpr_Front;
  CellGrid<engine::SpriteRenderer> guides;  // the front layer

  void Init(GameManager& manager);
};
