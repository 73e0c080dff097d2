/*
 * Tests points against polygons by the even-odd rule in the collider's local space, and builds
 * common outlines.
 */
#include "engine/input/Colliders.h"

#include <cmath>

#include "engine/core/Object.h"

namespace engine {

bool PolygonCollider::Contains(Vec3 world) const {
  const Vec3 local = transform().InverseTransformPoint(world);
  bool inside = false;
  // With no points the index j wraps around, but the loop body does not run and the result is
  // false.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i], b = points[j];
    // The differing y tests also guarantee that b.y - a.y is not zero.
    if ((a.y > local.y) != (b.y > local.y) && local.x < (b.x - a.x) * (local.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

std::vector<Vec2> PolygonCollider::Hexagon(float radius) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 6; ++i) {
    const float a = (90.0f + 60.0f * static_cast<float>(i)) * kDegToRad;
    pts.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return pts;
}

std::vector<Vec2> PolygonCollider::Box(float w, float h) {
  return {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
}

}  // namespace engine
