// Frames per second of the launch in a 1280x720 window under a private Xvfb, beside a loop that only clears and
// presents, in the same run. Each repetition plays stage 0 with the fullest firework to its launch and counts the
// frames of the 5 s from the press to the verdict. Prints the ratio of the two rates at the end.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <map>
#include <memory>

#include "bench/game/PlayToLaunch.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/sdl/Desktop.h"
#include "engine/tween/TweenSystem.h"
#include "scenes/Scenes.h"
#include "tests/sdl/Xvfb.h"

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

void BM_ClearAndPresent(benchmark::State& state) {
  SDL_Renderer* r = SDL_GetRenderer(window->desktop->window());
  for (auto _ : state) {
    window->desktop->PumpEvents();
    SDL_SetRenderDrawColor(r, 11, 16, 48, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  }
  state.SetItemsProcessed(state.iterations());
}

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

BENCHMARK(BM_ClearAndPresent)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchToVerdict)->Iterations(900)->UseRealTime()->Unit(benchmark::kMillisecond);

// Keeps the frames per second of each benchmark for the ratio.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (auto it = run.counters.find("items_per_second"); it != run.counters.end())
        fps[run.run_name.function_name] = it->second;
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> fps;
};

}  // namespace

int main(int argc, char** argv) {
  testsupport::Xvfb xvfb(1280, 720);
  if (!xvfb.running()) {
    std::fprintf(stderr, "bench_game_launch_window: no X server (%s)\n", xvfb.error().c_str());
    return 1;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetStderr(false);
  window = std::make_unique<Window>();
  if (!window->desktop) return 1;
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double empty = reporter.fps["BM_ClearAndPresent"], launch = reporter.fps["BM_LaunchToVerdict"];
  if (empty > 0 && launch > 0)
    std::printf("\nframes/s: launch %.0f, clear-and-present %.0f, ratio %.2f (aim >= 0.5)\n", launch, empty,
                launch / empty);
  window.reset();
  return 0;
}
