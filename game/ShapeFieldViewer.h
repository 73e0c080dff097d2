// The result shape: a copy of the field's 91 cells, invisible until the launch shows the finished pattern on it
// once more, turning and fading away.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/CellGrid.h"
#include "game/ShapePanelProcess.h"

class GameManager;
class FieldHandler;
class PanelProcess;

class ShapeFieldViewer : public engine::Component {
 public:
  static constexpr float DEPTH = 0;
  static constexpr std::string_view LAYER = "Shape";  // its cell copies are "Shape_x_y"

  engine::Ref<GameManager> gameManager;
  engine::Ref<FieldHandler> fieldHandler;
  engine::Ref<engine::Object> shapePanelParent;
  engine::Template shapePanelPrefab;  // the result-cell template
  CellGrid<ShapePanelProcess> shapes;

  // Builds the copy, invisible.
  void Init(GameManager& manager);
  // Every copy takes the colour of the field cell at its place.
  void RefreshPanelColors(const CellGrid<PanelProcess>& data);
  // Sets off the turn and fade of every copy; `data` is not read.
  void KaitenGie(const CellGrid<PanelProcess>& data);
};
