// Frames per second at 1280x720 under Xvfb: the field of 91 hexagons with 60 labels, beside a loop that only
// clears and presents, in the same run. Prints the ratio of the two at the end.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/sdl/BenchScenes.h"
#include "bench/sdl/BesideClearAndPresent.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/sdl/Desktop.h"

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

BENCHMARK(BM_FieldWith91HexagonsAnd60Labels)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return benchsdl::RunBesideClearAndPresent(argc, argv,
                                            {"bench_sdl_frames", "BM_FieldWith91HexagonsAnd60Labels", "scene",
                                             [] {
                                               window = std::make_unique<Window>();
                                               return window->desktop.get();
                                             },
                                             [] { window.reset(); }});
}
