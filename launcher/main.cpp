// The game binary: the real scenes, in a window or headless under an automation script.
#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "board/Hex.h"
#include "engine/audio/CueLog.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/sdl/Desktop.h"
#include "launcher/Game.h"
#include "launcher/Options.h"
#include "scenes/Scenes.h"

namespace {

using launcher::Game;

// Both run modes pass their scripts through here and differ only in the hooks they supply. The
// optional script path is dereferenced unchecked, so it must be set. An unreadable file gives exit
// code 2; otherwise the runner's result becomes the exit code.
int RunScript(const launcher::Options& options, engine::Engine& engine, engine::ScriptRunner::Hooks hooks) {
  std::ifstream script(*options.script);
  if (!script) {
    std::cerr << "starwindow: cannot read " << options.script->string() << "\n";
    return 2;
  }
  engine::ScriptRunner runner(engine, options.dt, std::cout, std::cerr, std::move(hooks));
  return runner.Run(script, options.script->string());
}

int RunHeadless(const launcher::Options& options) {
  // Set before the game is built, so it already applies while the constructor and Start run.
  engine::Log::SetStderr(false);
  launcher::HeadlessGame game(options);
  game.Start();
  return RunScript(options, game.engine,
                   {[&](float dt) {
                      // The backend is settled after the step, before control returns to the
                      // runner. With no window to close, the hook can only return true.
                      game.engine.Step(dt);
                      game.SettleBackend();
                      return true;
                    },
                    [&] { return game.audio.Take(); },
                    {},
                    board::PanelName});
}

int RunWindow(const launcher::Options& options) {
  Game game(options);
  engine::sdl::Desktop::Options window;
  window.look = scenes::Look();
  window.artCache = game.artCache;
  // Declared after the game, so it is destroyed first, while the engine it was opened with still
  // exists.
  auto desktop = engine::sdl::Desktop::Open(game.engine, window);
  if (!desktop) {
    std::cerr << "starwindow: cannot open a window (to run without one: --headless --script FILE)\n";
    return 1;
  }
  desktop->onClose = [&] { game.engine.prefs().Save(); };
  engine::CueLog cues(game.engine, game.engine.Require<engine::AudioService>());
  game.Start();

  // A closed window ends the frame before anything is stepped or drawn.
  auto frame = [&](float dt) {
    if (!desktop->PumpEvents()) return false;
    game.engine.Step(dt);
    desktop->Present();
    return true;
  };
  if (options.script)
    return RunScript(options, game.engine,
                     {[&](float dt) {
                        // The result is kept so that the backend is settled even on the frame that
                        // closes the window.
                        const bool open = frame(dt);
                        game.SettleBackend();
                        return open;
                      },
                      [&] { return cues.Take(); },
                      [&](const std::string& file) { return desktop->SaveScreenshot(file); }, board::PanelName});

  // Real time, with long stalls (a dragged window, a breakpoint) counted as one short frame.
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (true) {
    const auto now = Clock::now();
    // A 3 s stall advances the game by 0.1 s, while a usual 0.017 s frame passes unchanged.
    const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
    last = now;
    if (!frame(dt)) break;
    // The deadline counts from the frame's start: 5 ms of work leaves about 11.7 ms to sleep, and
    // a 20 ms frame does not wait.
    std::this_thread::sleep_until(now + std::chrono::microseconds(16667));  // about 60 frames a second
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = launcher::ParseOptions(argc, argv, &exitCode);
  // An empty result ends the run with the parser's code, which stays 0 unless it wrote another.
  if (!options) return exitCode;
  return options->headless ? RunHeadless(*options) : RunWindow(*options);
}
