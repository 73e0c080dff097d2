// The held scene switch shared by the title and the game scene: the bar follows a load whose activation is
// held, and the switch is released on the first frame after the one-shot flag is seen set (which it clears).
#pragma once

#include <memory>

#include "engine/core/AsyncLoad.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widgets.h"

namespace app {

engine::Routine HoldSwitch(engine::Ref<engine::Slider> bar, std::shared_ptr<engine::AsyncLoad> load, bool& release);

}  // namespace app
