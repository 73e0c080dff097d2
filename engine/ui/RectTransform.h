// UI layout: widgets live in a 1920x1080 reference canvas with the origin at its centre and y up. An object's
// transform holds its position in canvas pixels relative to its parent; RectTransform adds the size and pivot.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Instances.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

struct Rect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  Vec2 Center() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
};

class RectTransform : public Component {
 public:
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  // The rectangle in canvas coordinates, after the scales of the object and its parents.
  Rect CanvasRect() const;
};

// Marks the root of a UI tree. Canvases draw above the world, in sorting order.
// Canvas::All(): every canvas that exists, of every engine, in creation order (callers filter by engine, scene
// and activity).
class Canvas : public Component, public Instances<Canvas> {
 public:
  int sortingOrder = 0;
};

// Fades and gates a whole UI subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Product of the alphas of every CanvasGroup from the object up; whether all of them let presses through.
float GroupAlpha(const class Object& object);
bool GroupInteractable(const class Object& object);
bool GroupBlocksRaycasts(const class Object& object);

}  // namespace engine
