/*
 * Picks the camera that draws an engine's world and converts points between that world and the
 * canvas, whose origin sits at the camera's position.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
constexpr float kCanvasHalfHeight = 540.0f;
}  // namespace

Camera* MainCamera(const Engine& engine) {
  Camera* only = nullptr;
  for (Camera* c : Camera::All()) {
    const Object& o = c->object();
    const Scene* scene = o.scene();
    if (!scene || scene->engine() != &engine || !scene->live() || !c->enabled || c->destroyed() || o.destroyed() ||
        !o.activeInHierarchy())
      continue;
    // With more than one, the first in hierarchy order.
    if (only) return engine.FindFirst<Camera>();
    only = c;
  }
  return only;
}

Vec2 Camera::WorldToCanvas(Vec3 world) const {
  const Vec3 eye = transform().position();
  // With orthographicSize 5.4 this is 100, so a camera at x = 2 puts world x = 3 at canvas x =
  // 100.
  const float pixelsPerUnit = kCanvasHalfHeight / orthographicSize;
  return {(world.x - eye.x) * pixelsPerUnit, (world.y - eye.y) * pixelsPerUnit};
}

Vec3 Camera::CanvasToWorld(Vec2 canvas) const {
  const Vec3 eye = transform().position();
  const float unitsPerPixel = orthographicSize / kCanvasHalfHeight;
  return {eye.x + canvas.x * unitsPerPixel, eye.y + canvas.y * unitsPerPixel, 0};
}

}  // namespace engine
