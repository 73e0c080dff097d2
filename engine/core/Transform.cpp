/*
 * Converts points, rotation and scale between an object's local space and the world by recursing
 * through parent transforms until one has no parent. No world value is stored, so a change to a
 * local field shows in the next query, at a cost that grows with depth.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::parent() const {
  Object* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const float r = localRotation * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  const float sx = local.x * localScale.x, sy = local.y * localScale.y;
  // Scale comes first, then rotation, then translation: with position (10, 0), scale 2 and
  // rotation 90, local (1, 0) lands at (10, 2).
  Vec3 inParent{localPosition.x + c * sx - s * sy, localPosition.y + s * sx + c * sy,
                localPosition.z + local.z * localScale.z};
  const Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* p = parent();
  // Undoes the steps in reverse, outermost parent first.
  Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vec3 d = inParent - localPosition;
  const float r = -localRotation * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  // A zero scale has no inverse; the tiny divisor keeps the division finite.
  auto safe = [](float v) { return v == 0 ? 1e-9f : v; };
  return {(c * d.x - s * d.y) / safe(localScale.x), (s * d.x + c * d.y) / safe(localScale.y), d.z / safe(localScale.z)};
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
  const Transform* p = parent();
  return localRotation + (p ? p->rotation() : 0.0f);
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  if (!p) return localScale;
  Vec3 ps = p->lossyScale();
  return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

}  // namespace engine
