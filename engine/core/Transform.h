// Position, scale and rotation about Z of an object, relative to its parent.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Vec3 localPosition{};
  Vec3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees about Z, counter-clockwise

  Object& object() const { return owner_; }
  Transform* parent() const;

  Vec3 position() const;  // world
  void SetPosition(Vec3 world);
  float rotation() const;  // world degrees
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  Object& owner_;
};

}  // namespace engine
