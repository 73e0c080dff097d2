// The board that tells the player about their saved progress (StoreNotice), on a canvas of its own above
// everything else in the scene, so it is seen wherever the news comes.
#pragma once

#include "engine/core/Scene.h"

namespace scenes {

void AddStoreNotice(engine::Scene& scene);

}  // namespace scenes
