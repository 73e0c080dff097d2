// The game binary: the real scenes, in a window or headless under an automation script.
#include <fstream>
#include <iostream>

#include "app/Loadings.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/TweenSystem.h"
#include "game/GameManager.h"
#include "launcher/Options.h"
#include "scenes/Scenes.h"
#include "title/Settei.h"

namespace {

engine::Engine::Options EngineOptions(const launcher::Options& o) {
  return {o.assetDir, o.dataDir / "prefs.sqlite3"};
}

int RunHeadless(const launcher::Options& options) {
  std::ifstream script(*options.script);
  if (!script) {
    std::cerr << "starwindow: cannot read " << options.script->string() << "\n";
    return 2;
  }
  engine::Log::SetStderr(false);
  engine::Engine engine(EngineOptions(options));
  engine::InputSystem input(engine);
  engine::RecordingAudio audio(engine);
  engine::tween::TweenSystem tweens(engine);
  engine::RecordingPlatform platform;
  engine.Provide<engine::PlatformServices>(&platform);
  Settei::ApplyStoredVolumes();
  scenes::RegisterScenes(engine);
  engine.LoadScene(scenes::kLoaderScene);

  engine::ScriptRunner runner(engine, options.dt, std::cout, std::cerr,
                              {[&](float dt) { engine.Step(dt); }, [&] { return audio.Take(); }, {}});
  const int status = runner.Run(script, options.script->string());
  engine.prefs().Save();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = launcher::ParseOptions(argc, argv, &exitCode);
  if (!options) return exitCode;
  if (options->stage) {
    // The loader hands over to the game scene, which plays the built-in stage directly.
    GameManager::bootStage = *options->stage;
    app::Loadings::GOTO = "GameMain";
  }
  if (options->headless) return RunHeadless(*options);
  std::cerr << "starwindow: the window front end is not built yet; use --headless --script FILE\n";
  return 2;
}
