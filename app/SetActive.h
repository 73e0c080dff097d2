// Shows or hides the object behind a handle; nothing when it is gone.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace app {

inline void SetActive(const engine::Ref<engine::Object>& object, bool active) {
  if (engine::Object* o = object.get()) o->SetActive(active);
}

}  // namespace app
