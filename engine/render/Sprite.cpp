#include "engine/render/Sprite.h"

#include "engine/core/Object.h"

namespace engine {

namespace {
constexpr float kCanvasHalfHeight = 540.0f;
}

Vec2 Camera::WorldToCanvas(Vec3 world) const {
  const Vec3 eye = transform().position();
  const float pixelsPerUnit = kCanvasHalfHeight / orthographicSize;
  return {(world.x - eye.x) * pixelsPerUnit, (world.y - eye.y) * pixelsPerUnit};
}

Vec3 Camera::CanvasToWorld(Vec2 canvas) const {
  const Vec3 eye = transform().position();
  const float unitsPerPixel = orthographicSize / kCanvasHalfHeight;
  return {eye.x + canvas.x * unitsPerPixel, eye.y + canvas.y * unitsPerPixel, 0};
}

}  // namespace engine
