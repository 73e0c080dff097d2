/*
 * Starts the X server, opens the caller's window on it, registers the reference loops and runs
 * them with the program's own benchmarks. The reporter collects their rates by function name, and
 * the closing table and ratio are worked out from those.
 */
#include "bench/sdl/BesideClearAndPresent.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench/sdl/ReferenceLoops.h"
#include "tests/support/Xvfb.h"

namespace benchsdl {
namespace {

// Keeps the frames per second of each benchmark for the ratio.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Only runs that set items processed have this counter. The function name carries no suffix
    // such as the iteration count, so plain names find it later.
    for (const auto& run : runs)
      if (auto it = run.counters.find("items_per_second"); it != run.counters.end())
        fps[run.run_name.function_name] = it->second;
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> fps;
};

}  // namespace

int RunBesideClearAndPresent(int argc, char** argv, const WindowBench& bench) {
  testsupport::Xvfb xvfb(1280, 720);
  if (!xvfb.running()) {
    std::fprintf(stderr, "%s: no X server (%s)\n", bench.program, xvfb.error().c_str());
    return 1;
  }
  // The final 0 keeps a driver already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::sdl::Desktop* desktop = bench.open();
  if (!desktop) return 1;

  std::vector<ReferenceLoop> table = RegisterReferenceLoops(*desktop);
  // Appended, so the bare loop stays at the front, where the baseline is read.
  table.insert(table.end(), bench.shownBeside.begin(), bench.shownBeside.end());

  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A benchmark that did not run, for instance one filtered out, reads as 0 here, and the checks
  // below then skip its output.
  const double empty = reporter.fps["BM_" + table.front().name], compared = reporter.fps[bench.compared];
  if (empty > 0) {
    std::printf("\n%-44s %9s %9s %7s\n", "frames drawn the same way", "frames/s", "ms/frame", "ratio");
    for (const ReferenceLoop& loop : table)
      if (const double fps = reporter.fps["BM_" + loop.name]; fps > 0)
        std::printf("%-44s %9.0f %9.3f %7.2f\n", loop.what.c_str(), fps, 1e3 / fps, fps / empty);
  }
  if (empty > 0 && compared > 0)
    std::printf("\nframes/s: %s %.0f, clear-and-present %.0f, ratio %.2f (aim >= 0.5)\n", bench.what, compared, empty,
                compared / empty);
  // The window must close before xvfb goes out of scope and its server with it.
  bench.close();
  return 0;
}

}  // namespace benchsdl
