/*
 * Holds a cell's colour in two stages and draws it. CompelColor only stages a colour and
 * ApplyColor commits it later, so many cells can be staged before one of them changes; SetSeed
 * skips the staging. Both ways end in ApplyRenderer, and a tap goes back to the field.
 */
#include "game/PanelProcess.h"

#include "engine/tween/Tweens.h"
#include "game/FieldHandler.h"
#include "game/GameManager.h"

namespace tween = engine::tween;

void PanelProcess::Init(GameManager& manager, int x, int y) {
  gameManager = engine::Ref<GameManager>(&manager);
  fieldHandler = manager.fieldHandler;
  xGrid = x;
  yGrid = y;
  colorNum = COL::NONE;
  reservColor = COL::NONE;
  ApplyRenderer();
}

void PanelProcess::SetSeed(int color) {
  colorNum = color;
  ApplyRenderer();
}

void PanelProcess::CompelColor(int color) {
  if (reservColor != color) reservColor = color;
}

// A commit leaves NONE staged, so a second call without a new CompelColor turns the cell to NONE.
void PanelProcess::ApplyColor() {
  if (colorNum == reservColor) return;
  colorNum = reservColor;
  reservColor = COL::NONE;
  ApplyRenderer();
}

void PanelProcess::ApplyRenderer() {
  engine::SpriteRenderer* picture = sprite.get();
  if (!picture || !board::IsColor(colorNum)) return;
  const Rgba c = ColorDefines::DIC_ITEMNAMES.at(colorNum);
  picture->color = {c.r, c.g, c.b, c.a};
}

void PanelProcess::ApplyAnime() {
  engine::Object& cell = object();
  auto seq = tween::NewSequence();
  seq.SetLink(*this);
  seq.Append(tween::Scale(cell, 0, BURST_SHRINK_TIME));
  seq.Append(tween::Scale(cell, BURST_POP_SCALE, BURST_POP_TIME));
  seq.Append(tween::Scale(cell, BURST_SWELL_SCALE, BURST_SWELL_TIME));
  // The joined tweens start with the swell, at 0.01 + 0.25 = 0.26. The fall lasts 20 but the fade
  // only 3, so just its beginning is seen.
  if (engine::SpriteRenderer* picture = sprite.get()) seq.Join(tween::Fade(*picture, 0, BURST_SWELL_TIME));
  seq.Join(tween::MoveY(cell, BURST_FALL_Y, BURST_FALL_TIME));
  seq.Join(tween::Rotate(cell, 360, BURST_SWELL_TIME, tween::RotateMode::Beyond360));
}

void PanelProcess::OnTouched() {
  if (FieldHandler* field = fieldHandler.get()) field->CreateSeed(xGrid, yGrid);
}
