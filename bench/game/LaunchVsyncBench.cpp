// The launches of the last stages as a player sees them: a 1280x720 window with vsync under a private Xvfb plays
// stages 27, 28 and 29 with the seeds of their designs and times every frame from the press of the launch button
// to a second after the verdict. Prints, per stage and for all, the median, p90, p99 and longest frame, how many
// frames took over 16.7 ms, and how many screens of pixels the busiest frame drew.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/game/PlayToLaunch.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/sdl/Desktop.h"
#include "engine/sdl/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "scenes/Scenes.h"
#include "tests/support/Xvfb.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr double kLaunchSeconds = 6.25;  // the press to a second after the verdict

struct Figures {
  std::vector<double> ms;
  double maxScreens = 0;

  void Print(const char* what) {
    std::sort(ms.begin(), ms.end());
    const auto over = std::count_if(ms.begin(), ms.end(), [](double m) { return m > kFrameBudgetMs; });
    std::printf(
        "%-10s frames %4zu  p50 %5.2f ms  p90 %5.2f ms  p99 %6.2f ms  max %6.2f ms  over 16.7 ms %3ld  busiest %.2f "
        "screens\n",
        what, ms.size(), ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms[ms.size() * 99 / 100], ms.back(),
        static_cast<long>(over), maxScreens);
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
  engine::Engine e({STARWINDOW_BENCH_ASSET_DIR, {}});
  engine::InputSystem input(e);
  engine::tween::TweenSystem tweens(e);
  engine::sdl::Desktop::Options window;  // vsync on, as the game opens it
  window.look = scenes::Look();
  auto desktop = engine::sdl::Desktop::Open(e, window);
  if (!desktop) return 1;
  scenes::RegisterScenes(e);
  const auto frame = [&] {
    desktop->PumpEvents();
    e.Step(benchgame::kDt);
    desktop->Present();
  };

  Figures all;
  for (int stage : {27, 28, 29}) {
    if (!benchgame::PlayDesignToLaunch(e, stage, frame)) {
      std::fprintf(stderr, "bench_game_launch_vsync: no design for stage %d\n", stage);
      return 1;
    }
    Figures one;
    for (int i = 0; i < static_cast<int>(kLaunchSeconds * benchgame::kFramesPerSecond); ++i) {
      const auto start = std::chrono::steady_clock::now();
      frame();
      one.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      one.maxScreens = std::max(one.maxScreens, desktop->renderer().screensDrawn());
    }
    all.ms.insert(all.ms.end(), one.ms.begin(), one.ms.end());
    all.maxScreens = std::max(all.maxScreens, one.maxScreens);
    char name[16];
    std::snprintf(name, sizeof name, "stage %d", stage);
    one.Print(name);
  }
  all.Print("all");
  return 0;
}
