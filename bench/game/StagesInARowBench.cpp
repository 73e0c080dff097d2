// Memory over a long headless session: plays stages 0 to 19 in a row, each with the seeds of its design through
// its launch to the verdict, and reads the process's resident memory after each. Prints the figure after the
// first stage, after the last, the highest, and the growth from the first to the last.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "bench/game/PlayToLaunch.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "launcher/Game.h"

namespace {

constexpr int kStages = 20;
constexpr double kLaunchSeconds = 6.25;

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main() {
  engine::Log::SetStderr(false);
  launcher::HeadlessGame game({.assetDir = STARWINDOW_BENCH_ASSET_DIR});
  engine::Engine& e = game.engine;
  const auto frame = [&] { e.Step(benchgame::kDt); };

  std::vector<double> resident;
  for (int stage = 0; stage < kStages; ++stage) {
    if (!benchgame::PlayDesignToLaunch(e, stage, frame)) {
      std::fprintf(stderr, "bench_game_stages_in_a_row: no design for stage %d\n", stage);
      return 1;
    }
    benchgame::Steps(frame, kLaunchSeconds);
    resident.push_back(ResidentMb());
    std::printf("stage %2d  resident %6.1f MB\n", stage, resident.back());
  }
  std::printf(
      "\nresident memory: after the first stage %.1f MB, after the last %.1f MB, highest %.1f MB, growth %.1f MB\n",
      resident.front(), resident.back(), *std::max_element(resident.begin(), resident.end()),
      resident.back() - resident.front());
  return 0;
}
