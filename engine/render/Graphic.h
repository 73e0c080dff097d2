// Anything drawn with a tint colour: world sprites and UI images and labels. Tweens fade its alpha.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::White();
};

}  // namespace engine
