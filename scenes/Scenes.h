// Every scene of the game, registered by name with the engine. The application opens on kLoaderScene.
#pragma once

#include <optional>
#include <string>

#include "data/PlayRequest.h"
#include "engine/core/Engine.h"
#include "engine/render/WindowLook.h"

namespace scenes {

inline constexpr const char* kLoaderScene = "Loader";

// Registers every scene. With `boot` the loader hands over to the game scene playing it, in the stored language,
// instead of to the title (`starwindow --stage N`).
void RegisterScenes(engine::Engine& engine, const std::optional<data::PlayRequest>& boot = {});

// What the window shows beyond the scenes, in the game's look: its title, the three typefaces, the night sky,
// and the notice on a board in the system's language.
engine::WindowLook Look();

// Scene builders, one file each.
void BuildLoader(engine::Scene& scene, const std::optional<std::string>& firstScene);
void BuildTitle(engine::Scene& scene);
void BuildGameMain(engine::Scene& scene);
void BuildCriateMode(engine::Scene& scene);

// The night sky every scene sits under: gradient, horizon glow and twinkling stars.
void AddNightSky(engine::Scene& scene);

}  // namespace scenes
