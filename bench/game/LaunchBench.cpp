// Engine steps of the game scene during one second of a launch, headless. Every repetition plays stage 0, either
// with its solution (one red seed in the middle) or with a seed on every other cell in turn of the three colours
// (`full`: the fullest firework the field can make), presses the launch button and times each frame of the
// second that starts `offset` hundredths of a second after the press. The counter median_us is the median frame
// of all repetitions; 325 is the commit, when every cell bursts, the result shape turns and the firework opens.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/game/PlayToLaunch.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "launcher/Game.h"

namespace {

using benchgame::kDt;
using benchgame::kFramesPerSecond;

void LaunchSecond(benchmark::State& state) {
  engine::Log::SetStderr(false);
  launcher::HeadlessGame game({.assetDir = STARWINDOW_BENCH_ASSET_DIR});
  engine::Engine& e = game.engine;
  const double offset = static_cast<double>(state.range(0)) / 100;
  const bool full = state.range(1) != 0;

  std::vector<double> frames;
  int frame = kFramesPerSecond;
  for (auto _ : state) {
    if (frame == kFramesPerSecond) {
      const auto step = [&] { e.Step(kDt); };
      benchgame::PlayToLaunch(e, full, step);
      benchgame::Steps(step, offset);
      frame = 0;
    }
    const auto start = std::chrono::steady_clock::now();
    e.Step(kDt);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    frames.push_back(took.count() * 1e6);
    ++frame;
  }
  std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
  state.counters["median_us"] = frames[frames.size() / 2];
}

BENCHMARK(LaunchSecond)
    ->ArgNames({"offset", "full"})
    ->ArgsProduct({{0, 225, 325, 425}, {0, 1}})
    ->UseManualTime()
    ->Iterations(10 * kFramesPerSecond)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
