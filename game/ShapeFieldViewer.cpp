/*
 * Lays out a grid of shape cells and replays a finished pattern on them. Init comes first, then
 * RefreshPanelColors, then KaitenGie. The cells start transparent and the fade only takes alpha to
 * 0, so without the colours the turn would not be seen.
 */
#include "game/ShapeFieldViewer.h"

#include "game/CellCopies.h"
#include "game/FieldHandler.h"
#include "game/GameManager.h"
#include "game/PanelProcess.h"

void ShapeFieldViewer::Init(GameManager& manager) {
  gameManager = engine::Ref<GameManager>(manager);
  fieldHandler = manager.fieldHandler;
  shapes = {};
  engine::Object* parent = shapePanelParent.get();
  if (!parent) return;
  game::ForEachCell([&](int x, int y) {
    engine::Object& copy = game::CopyCell(shapePanelPrefab, *parent, LAYER, x, y, DEPTH);
    game::SwitchOffPlay(copy);
    auto* shape = copy.GetComponent<ShapePanelProcess>();
    if (!shape) return;
    // Set after SwitchOffPlay, so this component ends up enabled whatever that call did to the
    // copy.
    shape->enabled = true;
    shape->Init(x, y, COL::NONE);
    shapes[x][y] = engine::Ref<ShapePanelProcess>(shape);
  });
}

void ShapeFieldViewer::RefreshPanelColors(const CellGrid<PanelProcess>& data) {
  game::ForEachCell([&](int x, int y) {
    auto* shape = shapes[x][y].get();
    auto* cell = data[x][y].get();
    if (shape && cell) shape->SetColor(cell->colorNum);
  });
}

void ShapeFieldViewer::KaitenGie(const CellGrid<PanelProcess>&) {
  game::ForEachCell([&](int x, int y) {
    if (auto* shape = shapes[x][y].get()) shape->Turn_Fade();
  });
}
