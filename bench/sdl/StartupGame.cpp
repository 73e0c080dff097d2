// Start-up probe: the game itself, in a window, from the loader to the title. Prints "frame" once the first frame
// of the title scene is presented, keeps playing in real time for the seconds given (so the sound synthesis
// finishes and memory peaks), then exits. Its data folder is the one given, kept for the next run (a second
// start), or else a fresh temporary one (a first start), removed at the end.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/sdl/Desktop.h"
#include "launcher/Game.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
  const double hold = argc > 1 ? std::atof(argv[1]) : 0;
  char fresh[] = "/tmp/starwindow-startup.XXXXXX";
  const bool kept = argc > 2;
  if (!kept && !mkdtemp(fresh)) return 1;
  const std::filesystem::path folder = kept ? argv[2] : fresh;
  int status = 1;
  {
    launcher::Options options;
    options.assetDir = STARWINDOW_BENCH_ASSET_DIR;
    options.dataDir = folder;
    launcher::Game game(options);
    engine::sdl::Desktop::Options window;
    window.vsync = false;
    window.look = scenes::Look();
    window.artCache = game.artCache;
    if (auto desktop = engine::sdl::Desktop::Open(game.engine, window)) {
      game.Start();
      using Clock = std::chrono::steady_clock;
      auto last = Clock::now();
      std::optional<Clock::time_point> shown;
      while (desktop->PumpEvents()) {
        const auto now = Clock::now();
        game.engine.Step(std::chrono::duration<float>(now - last).count());
        last = now;
        desktop->Present();
        const auto* scene = game.engine.activeScene();
        if (!shown && scene && scene->name() == "Title") {
          shown = Clock::now();
          std::puts("frame");
          std::fflush(stdout);
        }
        if (shown && std::chrono::duration<double>(Clock::now() - *shown).count() >= hold) break;
      }
      status = 0;
    }
  }
  if (!kept) std::filesystem::remove_all(folder);
  return status;
}
