// Every scene of the game, registered by name with the engine. The application opens on kLoaderScene.
#pragma once

#include "engine/core/Engine.h"

namespace scenes {

inline constexpr const char* kLoaderScene = "Loader";

void RegisterScenes(engine::Engine& engine);

// Scene builders, one file each.
void BuildLoader(engine::Scene& scene);
void BuildTitle(engine::Scene& scene);
void BuildGameMain(engine::Scene& scene);
void BuildCriateMode(engine::Scene& scene);

// The night sky every scene sits under: gradient, horizon glow and twinkling stars.
void AddNightSky(engine::Scene& scene);

}  // namespace scenes
