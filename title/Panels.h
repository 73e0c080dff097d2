// How the title's panels appear: slid up from below the screen to where they rest.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace title {

// Puts a panel below the screen and slides it back to where it rests. A slide still running is finished first,
// so the rest position is never taken from the middle of a slide.
void SlideIn(const engine::Ref<engine::Object>& panel);

}  // namespace title
