/*
 * Builds a tinted copy of the field's cells and repaints it for each goal. Init must run first: it
 * fills guides with the sprites of the copied cells, and SetGoal writes only to those sprites. A
 * missing parent or field leaves guides empty, so SetGoal then changes nothing.
 */
#include "game/MiniGuideViewer.h"

#include "game/CellCopies.h"
#include "game/FieldHandler.h"
#include "game/GameManager.h"
#include "game/PanelProcess.h"
#include "game/TableColor.h"

void MiniGuideViewer::Init(GameManager& manager) {
  gameManager = engine::Ref<GameManager>(manager);
  fieldHandler = manager.fieldHandler;
  guides = {};
  engine::Object* parent = miniGuidesParent.get();
  FieldHandler* field = fieldHandler.get();
  if (!parent || !field) return;
  game::ForEachCell([&](int x, int y) {
    engine::Object& copy = game::CopyCell(field->cellTemplate(), *parent, LAYER, x, y, DEPTH);
    // Multiplies the copy's existing scale instead of replacing it, so 2 becomes 2.04.
    copy.transform().localScale = copy.transform().localScale * SCALE;
    auto* cell = copy.GetComponent<PanelProcess>();
    if (cell) cell->Init(manager, x, y);
    game::SwitchOffPlay(copy);
    if (cell) guides[x][y] = cell->sprite;
  });
}

void MiniGuideViewer::SetGoal(const board::FieldData& goalField) {
  game::ForEachCell([&](int x, int y) {
    const int c = goalField(x, y);
    if (auto* s = guides[x][y].get()) s->color = game::TableColor(c == COL::NONE ? COL::GLAY : c);
  });
}
