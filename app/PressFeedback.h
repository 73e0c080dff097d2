// The wobble of a control under the pointer: it grows a little with an elastic ease and settles back when the
// pointer leaves. The title's buttons, everyone's list and the game's colour buttons share it; and the shake of a
// control that has nothing left.
#pragma once

#include "engine/core/Object.h"

namespace app {

inline constexpr float PRESS_SCALE = 1.08f;
inline constexpr float PRESS_TIME = 0.5f;

// Scales the object to (1.08, 1.08, 0) in 0.5 s, out-elastic.
void PuruPuru(engine::Object& target);
// Scales it back to (1, 1, 0) in 0.5 s, out-elastic.
void OutMouse(engine::Object& target);
// A short sideways shake that dies down where it began: the control has nothing to give. A shake still running
// on the object ends at rest first.
void Shake(engine::Object& target);

}  // namespace app
