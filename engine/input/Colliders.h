// World-space collision outlines that the primary pointer can press.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PolygonCollider : public Component {
 public:
  std::vector<Vec2> points;  // local space, in order around the outline
  bool Contains(Vec3 world) const;
  // A regular hexagon with pointy top, `radius` from centre to corner.
  static std::vector<Vec2> Hexagon(float radius);
  static std::vector<Vec2> Box(float width, float height);
};

}  // namespace engine
