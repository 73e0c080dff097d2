// The press prompt's blink while the title waits for the first tap.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class TitleManager;

class PressText : public engine::Component {
 public:
  static constexpr float BLINK_SPEED = 2.5f;  // radians per second

  engine::Ref<TitleManager> titleManager;
  engine::Ref<engine::Label> textComp;
  float time = 0;

  void Update() override;
};
