// One marker of the goal overlay: grey while the overlay is hidden, the goal colour of its cell while shown.
#pragma once

#include "board/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class GoalViewer;

class GoalPanelProcess : public engine::Component {
 public:
  static constexpr engine::Color HIDDEN_COLOR{0.5f, 0.5f, 0.5f, 1};

  engine::Ref<engine::SpriteRenderer> sprite;  // wired in the cell template
  engine::Ref<GoalViewer> goalViewer;
  int colorNum = COL::NONE;
  engine::Color defaultColor;

  // Takes the goal colour of the cell (grey for a cell without one), shows the hidden state and switches the
  // cell's touch area off.
  void Init(GoalViewer& viewer, int color);
  void UpdateColor(bool isShow);
};
