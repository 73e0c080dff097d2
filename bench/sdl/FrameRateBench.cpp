// Frames per second at 1280x720 under Xvfb: the field of 91 hexagons with 60 labels, beside a loop that only
// clears and presents, in the same run. Prints the ratio of the two at the end.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <map>
#include <memory>

#include "bench/sdl/BenchScenes.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/sdl/Desktop.h"
#include "tests/sdl/Xvfb.h"

namespace {

struct Window {
  engine::Engine engine;
  engine::InputSystem input{engine};
  std::unique_ptr<engine::sdl::Desktop> desktop;

  Window() {
    engine::sdl::Desktop::Options options;
    options.vsync = false;
    desktop = engine::sdl::Desktop::Open(engine, options);
    engine.RegisterScene("Field", benchsdl::BuildFieldWithLabels);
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

void BM_FieldWith91HexagonsAnd60Labels(benchmark::State& state) {
  window->engine.LoadScene("Field");
  window->engine.Step(1.0f / 60);  // builds the scene and rasterises its labels once
  for (auto _ : state) {
    window->desktop->PumpEvents();
    window->engine.Step(1.0f / 60);
    window->desktop->Present();
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ClearAndPresent)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldWith91HexagonsAnd60Labels)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMillisecond);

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
    std::fprintf(stderr, "bench_sdl_frames: no X server (%s)\n", xvfb.error().c_str());
    return 1;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  window = std::make_unique<Window>();
  if (!window->desktop) return 1;
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double empty = reporter.fps["BM_ClearAndPresent"], scene = reporter.fps["BM_FieldWith91HexagonsAnd60Labels"];
  if (empty > 0 && scene > 0)
    std::printf("\nframes/s: scene %.0f, clear-and-present %.0f, ratio %.2f (aim >= 0.5)\n", scene, empty, scene / empty);
  window.reset();
  return 0;
}
