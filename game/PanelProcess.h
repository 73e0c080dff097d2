// One cell of the field: its colour, the colour staged for the next commit, its picture and its burst.
#pragma once

#include "board/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class GameManager;
class FieldHandler;

class PanelProcess : public engine::Component {
 public:
  // The burst: shrink to nothing, pop out, then swell, fade, fall and turn once.
  static constexpr float BURST_SHRINK_TIME = 0.01f;
  static constexpr float BURST_POP_SCALE = 4.2f;
  static constexpr float BURST_POP_TIME = 0.25f;
  static constexpr float BURST_SWELL_SCALE = 7;
  static constexpr float BURST_SWELL_TIME = 3;
  static constexpr float BURST_FALL_Y = -10;
  static constexpr float BURST_FALL_TIME = 20;

  engine::Ref<GameManager> gameManager;
  engine::Ref<FieldHandler> fieldHandler;
  engine::Ref<engine::SpriteRenderer> sprite;  // the hexagon picture, wired in the cell template
  int xGrid = 0, yGrid = 0;
  int colorNum = COL::NONE;
  int reservColor = COL::NONE;

  void Init(GameManager& manager, int x, int y);
  // Takes the colour at once (a launched seed).
  void SetSeed(int color);
  // Stages a colour for ApplyColor.
  void CompelColor(int color);
  // Commits the staged colour when it differs from the current one.
  void ApplyColor();
  // The picture shows the display colour of colorNum.
  void ApplyRenderer();
  void ApplyAnime();
  // A tap on the cell: seed handling of the field.
  void OnTouched();
};
