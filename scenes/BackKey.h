// The platform's go-back (Esc on the desktop) presses the first of `exits` that shows and can be pressed: the
// back button of the panel on top, so going back does exactly what that button does.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Widgets.h"

namespace scenes {

class BackKey : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> exits;  // the top-most panel's first

  void Update() override;
};

}  // namespace scenes
