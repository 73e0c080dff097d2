// The launches of the last stages as a player sees them: a 1280x720 window with vsync under a private Xvfb plays
// stages 27, 28 and 29 with the seeds of their designs and times every frame from the press of the launch button
// to a second after the verdict. Prints, per stage and for all, the median, p90, p99 and longest frame from one
// refresh to the next, how many took over 16.7 ms and how many missed a refresh (over 25 ms), then the same of
// each frame's own work (its steps and drawing until GL has finished it, without the wait for the refresh), and
// how many screens of pixels the busiest frame drew. Xvfb's refresh is a timer: frames that wait for it come
// 16.7 ms apart give or take a millisecond, so a frame over 16.7 ms there has not dropped unless its work did.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <SDL.h>

#include "bench/game/PlayToLaunch.h"
#include "engine/core/Log.h"
#include "engine/sdl/Desktop.h"
#include "engine/sdl/Renderer.h"
#include "launcher/Game.h"
#include "scenes/Scenes.h"
#include "tests/support/Xvfb.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr double kMissedMs = 1.5 * kFrameBudgetMs;  // a refresh went by without a new frame
constexpr double kLaunchSeconds = 6.25;             // the press to a second after the verdict

struct Times {
  std::vector<double> ms;

  void Print(const char* what) {
    std::sort(ms.begin(), ms.end());
    auto over = [this](double limit) {
      return static_cast<long>(std::count_if(ms.begin(), ms.end(), [limit](double m) { return m > limit; }));
    };
    std::printf("  %-8s p50 %5.2f ms  p90 %5.2f ms  p99 %6.2f ms  max %6.2f ms  over 16.7 ms %3ld  over 25 ms %3ld\n",
                what, ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms[ms.size() * 99 / 100], ms.back(),
                over(kFrameBudgetMs), over(kMissedMs));
  }
};

struct Figures {
  Times interval, work;
  double maxScreens = 0;

  void Add(const Figures& other) {
    interval.ms.insert(interval.ms.end(), other.interval.ms.begin(), other.interval.ms.end());
    work.ms.insert(work.ms.end(), other.work.ms.begin(), other.work.ms.end());
    maxScreens = std::max(maxScreens, other.maxScreens);
  }
  void Print(const char* what) {
    std::printf("%-10s frames %4zu  busiest %.2f screens\n", what, interval.ms.size(), maxScreens);
    interval.Print("refresh");
    work.Print("work");
  }
};

}  // namespace

int main() {
  testsupport::Xvfb xvfb(1280, 720);
  if (!xvfb.running()) {
    std::fprintf(stderr, "bench_game_launch_vsync: no X server (%s)\n", xvfb.error().c_str());
    return 1;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetStderr(false);
  launcher::Game game({.assetDir = STARWINDOW_BENCH_ASSET_DIR});
  engine::Engine& e = game.engine;
  engine::sdl::Desktop::Options window;  // vsync on, as the game opens it
  window.look = scenes::Look();
  auto desktop = engine::sdl::Desktop::Open(e, window);
  if (!desktop) return 1;
  const auto frame = [&] {
    desktop->PumpEvents();
    e.Step(benchgame::kDt);
    desktop->Present();
  };
  // Waits for GL to finish what the frame drew; software GL draws when it is flushed.
  using Finish = void (*)();
  const auto glFinish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
  SDL_Renderer* sdl = SDL_GetRenderer(desktop->window());

  Figures all;
  for (int stage : {27, 28, 29}) {
    if (!benchgame::PlayDesignToLaunch(e, stage, frame)) {
      std::fprintf(stderr, "bench_game_launch_vsync: no design for stage %d\n", stage);
      return 1;
    }
    Figures one;
    auto last = std::chrono::steady_clock::now();
    for (int i = 0; i < static_cast<int>(kLaunchSeconds * benchgame::kFramesPerSecond); ++i) {
      const auto start = std::chrono::steady_clock::now();
      desktop->PumpEvents();
      e.Step(benchgame::kDt);
      SDL_RenderFlush(sdl);
      if (glFinish) glFinish();
      const auto drawn = std::chrono::steady_clock::now();
      desktop->Present();
      const auto shown = std::chrono::steady_clock::now();
      one.work.ms.push_back(std::chrono::duration<double, std::milli>(drawn - start).count());
      one.interval.ms.push_back(std::chrono::duration<double, std::milli>(shown - last).count());
      last = shown;
      one.maxScreens = std::max(one.maxScreens, desktop->renderer().screensDrawn());
    }
    all.Add(one);
    char name[16];
    std::snprintf(name, sizeof name, "stage %d", stage);
    one.Print(name);
  }
  all.Print("all");
  return 0;
}
