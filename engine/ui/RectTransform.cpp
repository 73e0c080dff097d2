/*
 * Works out a widget's canvas rectangle from its transform, and answers group questions by walking
 * from an object up through its parents. No result is stored here, so each call reads the current
 * scales and group settings.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"

#include <algorithm>

namespace engine {

Rect RectTransform::CanvasRect() const {
  const Vec3 p = transform().position();
  const Vec3 s = transform().lossyScale();
  const float w = size.x * s.x, h = size.y * s.y;
  const float x0 = p.x - pivot.x * w, y0 = p.y - pivot.y * h;
  Rect r{x0, y0, x0 + w, y0 + h};
  // A negative scale puts the edges in reverse order. Size 100 at scale -1, pivot 0.5 and p.x 0
  // gives 50 to -50, swapped to -50 to 50.
  if (r.xMin > r.xMax) std::swap(r.xMin, r.xMax);
  if (r.yMin > r.yMax) std::swap(r.yMin, r.yMax);
  return r;
}

float GroupAlpha(const Object& object) {
  float alpha = 1;
  for (const Object* o = &object; o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>()) alpha *= g->alpha;
  return alpha;
}

bool GroupInteractable(const Object& object) {
  for (const Object* o = &object; o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}

bool GroupBlocksRaycasts(const Object& object) {
  for (const Object* o = &object; o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && !g->blocksRaycasts) return false;
  return true;
}

}  // namespace engine
