// One cell of the result shape: invisible until the launch colours it, then it turns once and fades out.
#pragma once

#include "board/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class ShapePanelProcess : public engine::Component {
 public:
  static constexpr float TURN_TIME = 0.25f;
  static constexpr float FADE_TIME = 1;

  engine::Ref<engine::SpriteRenderer> sprite;  // wired in the cell template
  int xGrid = 0;
  int yGrid = 0;
  int colorNum = COL::NONE;

  // Fully transparent, whatever the colour.
  void Init(int x, int y, int color);
  void SetColor(int color);
  // One full turn about Z, then the alpha fades to 0.
  void Turn_Fade();
};
