// A gunpowder seed lying on a cell, waiting for the launch.
#pragma once

#include "board/Color.h"
#include "engine/core/Component.h"

class Seed : public engine::Component {
 public:
  int xGrid = 0;
  int yGrid = 0;
  int colorNum = COL::NONE;

  // Remembers colour and cell and tints the seed's picture (its child sprite).
  void Init(int color, int x, int y);
};
