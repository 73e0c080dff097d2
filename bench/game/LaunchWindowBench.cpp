// Frames per second of the launch in a 1280x720 window under a private Xvfb, beside a loop that only clears and
// presents, in the same run. Each repetition plays stage 0 with the fullest firework to its launch and counts the
// frames of the 5 s from the press to the verdict. Prints the ratio of the two rates at the end, how many
// screens of pixels the launch's frames draw (median, p90, max) and their median number of draw calls, and where
// a frame's time goes (medians): the engine's step, which ends by handing the frame's drawing to GL, and the
// present, which waits for software GL to draw it and copies it to the window; the main thread's processor time
// in each (step_cpu_ms, present_cpu_ms: the game's logic and drawing work, and what SDL and software GL do on
// the main thread, which a busy machine stretches less than the time by the clock); and the processor time a
// frame takes on all the process's threads, software GL's among them (cpu_ms, a mean); and the median frame
// (step and present by the clock) before the burst (the veil, the drop and the rise: before_burst_ms) and from
// the burst on (burst_ms).
// BM_LaunchDrawnAgain draws the same launch's frames again from the SDL calls they made (DrawingReplay.h), with
// none of the game's work: the floor of the launch's frame under this GL, printed in the table of reference
// loops beside the launch itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/game/DrawingReplay.h"
#include "bench/game/PlayToLaunch.h"
#include "bench/sdl/BesideClearAndPresent.h"
#include "engine/core/Log.h"
#include "engine/sdl/Desktop.h"
#include "engine/sdl/Renderer.h"
#include "launcher/Game.h"
#include "scenes/Scenes.h"

namespace {

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double ProcessCpuMs() { return CpuMs(CLOCK_PROCESS_CPUTIME_ID); }
double ThreadCpuMs() { return CpuMs(CLOCK_THREAD_CPUTIME_ID); }

// Each frame's step and present, by the clock and in the main thread's processor time (ms).
struct FrameParts {
  std::vector<double> step, present, stepCpu, presentCpu;
};

struct Window {
  launcher::Game game{{.assetDir = STARWINDOW_BENCH_ASSET_DIR}};
  engine::Engine& engine = game.engine;
  std::unique_ptr<engine::sdl::Desktop> desktop;

  Window() {
    engine::sdl::Desktop::Options options;
    options.vsync = false;
    options.look = scenes::Look();
    desktop = engine::sdl::Desktop::Open(engine, options);
  }
  void Frame() {
    desktop->PumpEvents();
    engine.Step(benchgame::kDt);
    desktop->Present();
  }
  // A frame, timed in its two parts by the clock and by the main thread's processor time.
  void Frame(FrameParts& parts) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double startCpu = ThreadCpuMs();
    desktop->PumpEvents();
    engine.Step(benchgame::kDt);
    const auto stepped = Clock::now();
    const double steppedCpu = ThreadCpuMs();
    desktop->Present();
    parts.step.push_back(std::chrono::duration<double, std::milli>(stepped - start).count());
    parts.present.push_back(std::chrono::duration<double, std::milli>(Clock::now() - stepped).count());
    parts.stepCpu.push_back(steppedCpu - startCpu);
    parts.presentCpu.push_back(ThreadCpuMs() - steppedCpu);
  }
};

std::unique_ptr<Window> window;

// Frames of a launch from the press: the burst opens at 3.25 s.
constexpr int kBurstFrame = 195;

void BM_LaunchToVerdict(benchmark::State& state) {
  const auto frame = [] { window->Frame(); };
  std::vector<double> screens, draws, beforeBurst, burst;
  FrameParts parts;
  double cpu = 0;
  int left = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      benchgame::PlayToLaunch(window->engine, true, frame);
      left = 5 * benchgame::kFramesPerSecond;
      state.ResumeTiming();
    }
    const double before = ProcessCpuMs();
    window->Frame(parts);
    cpu += ProcessCpuMs() - before;
    screens.push_back(window->desktop->renderer().screensDrawn());
    draws.push_back(window->desktop->renderer().drawCalls());
    const int at = 5 * benchgame::kFramesPerSecond - left;
    (at < kBurstFrame ? beforeBurst : burst).push_back(parts.step.back() + parts.present.back());
    --left;
  }
  state.SetItemsProcessed(state.iterations());
  std::sort(screens.begin(), screens.end());
  state.counters["screens_p50"] = screens[screens.size() / 2];
  state.counters["screens_p90"] = screens[screens.size() * 9 / 10];
  state.counters["screens_max"] = screens.back();
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["draws_p50"] = median(draws);
  state.counters["before_burst_ms"] = median(beforeBurst);
  state.counters["burst_ms"] = median(burst);
  state.counters["step_ms"] = median(parts.step);
  state.counters["present_ms"] = median(parts.present);
  state.counters["step_cpu_ms"] = median(parts.stepCpu);
  state.counters["present_cpu_ms"] = median(parts.presentCpu);
  state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
}

BENCHMARK(BM_LaunchToVerdict)->Iterations(900)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same launch's 5 s drawn again, three times over, from the SDL calls its frames made: its pixels and GL
// work with none of the game's.
void BM_LaunchDrawnAgain(benchmark::State& state) {
  const auto frame = [] { window->Frame(); };
  benchgame::PlayToLaunch(window->engine, true, frame);
  benchgame::StartRecording();
  benchgame::Steps(frame, 5);
  benchgame::StopRecording();
  SDL_Renderer* renderer = SDL_GetRenderer(window->desktop->window());
  size_t i = 0;
  for (auto _ : state) {
    window->desktop->PumpEvents();
    benchgame::ReplayFrame(renderer, i++ % benchgame::RecordedFrames());
  }
  benchgame::ForgetRecording();
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_LaunchDrawnAgain)->Iterations(900)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return benchsdl::RunBesideClearAndPresent(
      argc, argv,
      {"bench_game_launch_window",
       "BM_LaunchToVerdict",
       "launch",
       [] {
         engine::Log::SetStderr(false);
         window = std::make_unique<Window>();
         return window->desktop.get();
       },
       [] { window.reset(); },
       {{"LaunchDrawnAgain", "the launch's frames drawn again, no game"}, {"LaunchToVerdict", "the launch"}}});
}
