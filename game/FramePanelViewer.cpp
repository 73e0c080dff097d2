/*
 * Lays one layer of cell copies behind the field and one in front, each copy switched off for play
 * and given a frame sprite. Both come from the field's own cell template, so the manager must
 * already hold its field handler when Init runs; without it neither layer is built. The front
 * sprites alone are kept, in guides.
 */
#include "game/FramePanelViewer.h"

#include "game/CellCopies.h"
#include "game/FieldHandler.h"
#include "game/GameManager.h"
#include "game/PanelProcess.h"

namespace {

engine::SpriteRenderer* CellSprite(engine::Object& copy) {
  auto* cell = copy.GetComponent<PanelProcess>();
  return cell ? cell->sprite.get() : nullptr;
}

}  // namespace

void FramePanelViewer::Init(GameManager& manager) {
  gameManager = engine::Ref<GameManager>(manager);
  fieldHandler = manager.fieldHandler;
  // Emptied before the field is checked, so an Init that stops early leaves no sprites from an
  // earlier one.
  guides = {};
  FieldHandler* field = fieldHandler.get();
  if (!field) return;
  if (engine::Object* back = framePanelParent.get()) {
    game::ForEachCell([&](int x, int y) {
      engine::Object& copy = game::CopyCell(field->cellTemplate(), *back, LAYER_BACK, x, y, BACK_DEPTH);
      game::SwitchOffPlay(copy);
      if (auto* s = CellSprite(copy)) {
        s->sprite = hexagonSpr_Back;
        s->color = engine::Color::White();
      }
    });
  }
  if (engine::Object* front = frontPanelParent.get()) {
    game::ForEachCell([&](int x, int y) {
      engine::Object& copy = game::CopyCell(field->cellTemplate(), *front, LAYER_FRONT, x, y, FRONT_DEPTH);
      game::SwitchOffPlay(copy);
      if (auto* s = CellSprite(copy)) {
        s->sprite = hexagonSpr_Front;
        guides[x][y] = engine::Ref<engine::SpriteRenderer>(s);
      }
    });
  }
}
