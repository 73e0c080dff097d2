/*
 * Builds the board of cells and answers questions about it from two sources. The cell objects sit
 * in panels, filled by Init, while colours and quality are read from the manager's round, so Init
 * has to run before those reads. ExpandColor joins the two by handing the round's colours to the
 * cells.
 */
#include "game/FieldHandler.h"

#include "game/GameManager.h"
#include "game/PanelProcess.h"

void FieldHandler::Init(GameManager& manager) {
  gameManager = engine::Ref<GameManager>(&manager);
  panels = {};
  seedList.clear();
  if (engine::Object* parent = parts_.panelsParent.get()) {
    for (int x = 0; x < MAX_WIDTH; ++x)
      for (int y = 0; y < MAX_HEIGHT; ++y) {
        if (!board::IsCell(x, y)) continue;
        engine::Object& cell = engine::Engine::Get().Instantiate(parts_.panelPrefab, *parent, board::PanelName(x, y));
        const board::CellPoint at = board::CellPosition(x, y);
        cell.transform().localPosition = {at.x, at.y, 0};
        PanelProcess* panel = cell.GetComponent<PanelProcess>();
        // A cell without a PanelProcess stays in the scene, but its panels entry stays null, so
        // code reading panels has to check for that.
        if (!panel) continue;
        panel->Init(manager, x, y);
        panels[x][y] = engine::Ref<PanelProcess>(panel);
      }
  }
  review = engine::Engine::Get().prefs().GetInt(KEY_REVIW, 0);
}

PanelProcess* FieldHandler::Cell(int x, int y) const {
  if (x < 0 || x >= MAX_WIDTH || y < 0 || y >= MAX_HEIGHT) return nullptr;
  return panels[x][y].get();
}

board::FieldData FieldHandler::GetFieldData() const { return gameManager->round().field(); }

float FieldHandler::ten() const { return gameManager->round().quality().ten; }

void FieldHandler::ExpandColor() {
  const board::FieldData& launched = gameManager->round().field();
  for (int x = 0; x < MAX_WIDTH; ++x)
    for (int y = 0; y < MAX_HEIGHT; ++y)
      if (PanelProcess* panel = panels[x][y].get()) panel->CompelColor(launched(x, y));
  // A second pass, so that the cells already hold their new colours before the first of them shows
  // it.
  for (int x = 0; x < MAX_WIDTH; ++x)
    for (int y = 0; y < MAX_HEIGHT; ++y)
      if (PanelProcess* panel = panels[x][y].get()) {
        panel->ApplyColor();
        panel->ApplyAnime();
      }
}
