// The board that tells the player about their saved progress (StoreNotice), on a canvas of its own above
// everything else in the scene, so it is seen wherever the news comes.
#pragma once

#include "data/StoreNotice.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace scenes {

// `centre` and `width` in the reference canvas: the title's is wide and centred, a stage's leaves the stage
// name's board at the top left uncovered. The notice also tells what a scene's controllers have to say in passing.
StoreNotice& AddStoreNotice(engine::Scene& scene, engine::Vec2 centre = {0, 430}, float width = 1500);

}  // namespace scenes
