/*
 * Lays copies of the play field's cell over the grid and uses the GoalPanelProcess in each copy as
 * its marker. Init must run before SetGoal, which hands the markers their colours; toggling
 * afterwards just recolours the same copies.
 */
#include "game/GoalViewer.h"

#include "game/CellCopies.h"
#include "game/FieldHandler.h"
#include "game/GameManager.h"

void GoalViewer::Init(GameManager& manager) {
  gameManager = engine::Ref<GameManager>(manager);
  fieldHandler = manager.fieldHandler;
  // Cells that get no marker stay empty here, and the later loops skip them.
  goals = {};
  engine::Object* parent = goalsParent.get();
  FieldHandler* field = fieldHandler.get();
  if (parent && field) {
    game::ForEachCell([&](int x, int y) {
      engine::Object& copy = game::CopyCell(field->cellTemplate(), *parent, LAYER, x, y, DEPTH);
      game::SwitchOffPlay(copy);
      auto* marker = copy.GetComponent<GoalPanelProcess>();
      if (!marker) return;
      // Switched on after SwitchOffPlay, so the marker works whatever that call turned off in the
      // copy.
      marker->enabled = true;
      if (auto* s = marker->sprite.get()) s->sprite = goalSprite;
      goals[x][y] = engine::Ref<GoalPanelProcess>(marker);
    });
  }
  isShow = false;
}

void GoalViewer::SetGoal(const board::FieldData& goalField) {
  game::ForEachCell([&](int x, int y) {
    if (auto* marker = goals[x][y].get()) marker->Init(*this, goalField(x, y));
  });
}

void GoalViewer::ChangeShowFlag() { ChangeShowFlag_(!isShow); }

void GoalViewer::ChangeShowFlag_(bool on) {
  isShow = on;
  RefreshAllGoalPanels();
}

void GoalViewer::RefreshAllGoalPanels() {
  game::ForEachCell([&](int x, int y) {
    if (auto* marker = goals[x][y].get()) marker->UpdateColor(isShow);
  });
}
