// World-space drawing: sprites by art id, drawn in sorting order, and the orthographic camera.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Instances.h"
#include "engine/core/Math.h"
#include "engine/render/Graphic.h"

namespace engine {

class Engine;

// Art is named by id ("hex/cell", "chara/idle"); the front end resolves the id to a procedural drawing or a
// file under assets/art. size is in world units before the object's scale.
class SpriteRenderer : public Graphic {
 public:
  std::string sprite;
  Vec2 size{1, 1};
  int sortingOrder = 0;
  bool flipX = false;
};

// The world sprites under this object are drawn together into a picture of their own, laid over the world in
// their place. While they would cover more than `budget` screens of pixels, the picture is made at the lower
// resolution that costs about that much: for large, soft art that overlaps many times (the swelling cells of a
// burst), where a smaller picture looks the same and costs a fraction.
// A picture may also be made only every `remakeEvery` frames and laid as it was in between, for light that
// changes little from one frame to the next: the frames in between cost one quad.
class SpriteGroup : public Component {
 public:
  float budget = 0.6f;  // screens of pixels
  int remakeEvery = 1;
};

// Camera::All(): every camera that exists, of every engine, in creation order (callers filter by engine, scene
// and activity).
class Camera : public Component, public Instances<Camera> {
 public:
  float orthographicSize = 5.4f;  // half-height in world units (1080 px at 100 px per unit)
  Color background = Color::Hex(0x000000);

  static constexpr float kAspect = 16.0f / 9.0f;
  // World point to reference canvas coordinates (1920x1080, origin at the centre, y up), and back.
  Vec2 WorldToCanvas(Vec3 world) const;
  Vec3 CanvasToWorld(Vec2 canvas) const;
};

// The camera that draws `engine`'s world: Engine::FindFirst<Camera>(), found among the cameras of the engine's
// live scenes instead of by walking the scenes (input, drawing and the effects ask for it every frame).
Camera* MainCamera(const Engine& engine);

}  // namespace engine
