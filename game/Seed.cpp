/*
 * Stores a seed's colour and cell, and tints its child sprite if there is one.
 */
#include "game/Seed.h"

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/TableColor.h"

void Seed::Init(int color, int x, int y) {
  colorNum = color;
  xGrid = x;
  yGrid = y;
  if (auto* picture = object().GetComponentInChildren<engine::SpriteRenderer>(true))
    picture->color = game::TableColor(color);
}
