// Keeps a UI object over a point of the world as the main camera moves, so a speech bubble stays by the
// character it belongs to.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace scenes {

class WorldAnchor : public engine::Component {
 public:
  engine::Ref<engine::Object> target;
  engine::Vec2 offset;  // canvas pixels from the target

  void Update() override;
};

}  // namespace scenes
