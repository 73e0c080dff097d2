/*
 * Places named copies of the cell template on the grid and disables the play components within a
 * copy.
 */
#include "game/CellCopies.h"

#include <vector>

#include "engine/input/Colliders.h"
#include "game/PanelColliderProcess.h"
#include "game/PanelProcess.h"

namespace game {

namespace {

template <class T>
void Disable(engine::Object& root) {
  std::vector<T*> found;
  root.GetComponentsInChildren(found, true);
  for (T* c : found) c->enabled = false;
}

}  // namespace

engine::Object& CopyCell(const engine::Template& cellTemplate, engine::Object& parent, std::string_view layer, int x,
                         int y, float z) {
  engine::Object& copy = engine::Engine::Get().Instantiate(cellTemplate, parent, board::CellName(layer, x, y));
  const board::CellPoint at = board::CellPosition(x, y);
  // The position is relative to the parent, so moving the parent moves the whole layer.
  copy.transform().localPosition = {at.x, at.y, z};
  return copy;
}

// Components are disabled, not removed, and the object itself stays active as it was.
void SwitchOffPlay(engine::Object& copy) {
  Disable<PanelProcess>(copy);
  Disable<PanelColliderProcess>(copy);
  Disable<engine::PolygonCollider>(copy);
}

}  // namespace game
