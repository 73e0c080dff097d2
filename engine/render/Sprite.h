// World-space drawing: sprites by art id, drawn in sorting order, and the orthographic camera.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Graphic.h"

namespace engine {

// Art is named by id ("hex/cell", "chara/idle"); the front end resolves the id to a procedural drawing or a
// file under assets/art. size is in world units before the object's scale.
class SpriteRenderer : public Graphic {
 public:
  std::string sprite;
  Vec2 size{1, 1};
  int sortingOrder = 0;
  bool flipX = false;
};

class Camera : public Component {
 public:
  float orthographicSize = 5.4f;  // half-height in world units (1080 px at 100 px per unit)
  Color background = Color::Hex(0x0b1030);

  static constexpr float kAspect = 16.0f / 9.0f;
  // World point to reference canvas coordinates (1920x1080, origin at the centre, y up), and back.
  Vec2 WorldToCanvas(Vec3 world) const;
  Vec3 CanvasToWorld(Vec2 canvas) const;
};

}  // namespace engine
