// Frames per second of the launch in a 1280x720 window under a private Xvfb, beside a loop that only clears and
// presents, in the same run. Each repetition plays stage 0 with the fullest firework to its launch and counts the
// frames of the 5 s from the press to the verdict. Prints the ratio of the two rates at the end.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game/PlayToLaunch.h"
#include "bench/sdl/BesideClearAndPresent.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/sdl/Desktop.h"
#include "engine/tween/TweenSystem.h"
#include "scenes/Scenes.h"

namespace {

struct Window {
  engine::Engine engine{{STARWINDOW_BENCH_ASSET_DIR, {}}};
  engine::InputSystem input{engine};
  engine::tween::TweenSystem tweens{engine};
  std::unique_ptr<engine::sdl::Desktop> desktop;

  Window() {
    engine::sdl::Desktop::Options options;
    options.vsync = false;
    desktop = engine::sdl::Desktop::Open(engine, options);
    scenes::RegisterScenes(engine);
  }
  void Frame() {
    desktop->PumpEvents();
    engine.Step(benchgame::kDt);
    desktop->Present();
  }
};

std::unique_ptr<Window> window;

void BM_LaunchToVerdict(benchmark::State& state) {
  const auto frame = [] { window->Frame(); };
  int left = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      benchgame::PlayToLaunch(window->engine, true, frame);
      left = 5 * benchgame::kFramesPerSecond;
      state.ResumeTiming();
    }
    window->Frame();
    --left;
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_LaunchToVerdict)->Iterations(900)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return benchsdl::RunBesideClearAndPresent(argc, argv,
                                            {"bench_game_launch_window", "BM_LaunchToVerdict", "launch",
                                             [] {
                                               engine::Log::SetStderr(false);
                                               window = std::make_unique<Window>();
                                               return window->desktop.get();
                                             },
                                             [] { window.reset(); }});
}
