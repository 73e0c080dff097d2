// The platform's go-back (Esc on the desktop, the browser's back) presses the first of `exits` that shows and
// can be pressed: the back button of the panel on top, so going back does exactly what that button does. While
// one of `busy` shows (a fade or a loading screen) going back waits for the screen to settle and is dropped.
// With neither, the screen has nowhere to go back to and the back is left to the platform.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Widgets.h"

namespace scenes {

class BackKey : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> exits;  // the top-most panel's first
  std::vector<engine::Ref<engine::Object>> busy;

  void Update() override;
};

}  // namespace scenes
