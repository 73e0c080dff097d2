/*
 * Keeps a marker's goal colour apart from the colour on display, so that toggling the overlay
 * needs no new lookup.
 */
#include "game/GoalPanelProcess.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Colliders.h"
#include "game/GoalViewer.h"
#include "game/TableColor.h"

void GoalPanelProcess::Init(GoalViewer& viewer, int color) {
  goalViewer = engine::Ref<GoalViewer>(viewer);
  colorNum = color;
  defaultColor = game::TableColor(color == COL::NONE ? COL::GLAY_ALT : color);
  UpdateColor(false);
  std::vector<engine::PolygonCollider*> touch;
  object().GetComponentsInChildren(touch, true);
  // The marker lies over a play cell, and its own touch areas would otherwise take touches there.
  for (auto* t : touch) t->enabled = false;
}

void GoalPanelProcess::UpdateColor(bool isShow) {
  if (auto* s = sprite.get()) s->color = isShow ? defaultColor : HIDDEN_COLOR;
}
