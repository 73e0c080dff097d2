/*
 * Takes one cell of the result pattern from transparent, through a table colour, to a turn and
 * fade.
 */
#include "game/ShapePanelProcess.h"

#include "engine/tween/Tweens.h"
#include "game/TableColor.h"

namespace tween = engine::tween;

void ShapePanelProcess::Init(int x, int y, int color) {
  xGrid = x;
  yGrid = y;
  colorNum = color;
  if (auto* s = sprite.get()) s->color = engine::Color::Clear();
}

void ShapePanelProcess::SetColor(int color) {
  colorNum = color;
  if (auto* s = sprite.get()) s->color = game::TableColor(color);
}

void ShapePanelProcess::Turn_Fade() {
  auto* s = sprite.get();
  if (!s) return;
  // Appended steps run one after the other: the turn takes 0.25 s, then the fade 1 s, 1.25 s in
  // all.
  tween::NewSequence()
      .Append(tween::Rotate(object(), 360, TURN_TIME, tween::RotateMode::Beyond360))
      .Append(tween::Fade(*s, 0, FADE_TIME));
}
