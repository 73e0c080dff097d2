/*
 * Puts the engine together with the parts built on it and starts the first scene. The constructor
 * only registers the scenes; Start must follow to apply the volumes and load the loader. Input,
 * tweens and backend take the engine in their construction, so it has to stay declared before
 * them.
 */
#include "launcher/Game.h"

#include <chrono>
#include <optional>
#include <thread>

#include "app/ProductSettings.h"
#include "data/PlayRequest.h"
#include "online/client/MakeBackendClient.h"
#include "scenes/Scenes.h"
#include "title/Settei.h"

namespace launcher {

namespace {

// The backend that the options and the product file of the assets name.
online::BackendOptions BackendFor(const Options& o, engine::Engine& engine) {
  return {.server = o.server, .dataDir = o.dataDir, .productFile = engine.resources().LoadText(app::PRODUCT_RESOURCE)};
}

}  // namespace

// An empty data folder is passed on empty; joining it with a file name would give a relative path
// in the working directory.
Game::Game(const Options& o)
    : engine({o.assetDir, o.dataDir.empty() ? o.dataDir : o.dataDir / "prefs.sqlite3", o.journal}),
      input(engine),
      tweens(engine),
      backend(o.backend ? online::MakeBackendClient(engine, BackendFor(o, engine)) : nullptr),
      artCache(o.dataDir.empty() ? o.dataDir : o.dataDir / "art-cache") {
  scenes::RegisterScenes(engine, o.stage ? std::optional(data::PlayRequest::BuiltIn(*o.stage)) : std::nullopt);
}

Game::~Game() { engine.prefs().Save(); }

HeadlessGame::HeadlessGame(const Options& o) : Game(o) { engine.Provide<engine::PlatformServices>(&platform); }

void Game::Start() {
  Settei::ApplyStoredVolumes();
  engine.LoadScene(scenes::kLoaderScene);
}

void Game::SettleBackend() {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Ends after 10 seconds of real time even if answers are still pending, and at once without a
  // backend.
  while (backend && backend->pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    engine.Step(0);
  }
}

}  // namespace launcher
