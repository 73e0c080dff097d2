// Draws the curtain on the play when the launch layer shows: once the screen has gone black, the heads-up
// display fades from view and takes no more presses, leaving the sky to the firework.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

class LaunchCurtain : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> hud;
  float delay = 0.5f;  // the black overlay is opaque by then

  void Start() override;
};

}  // namespace scenes
