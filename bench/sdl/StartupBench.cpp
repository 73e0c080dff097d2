// Time from process start to the first presented frame, and peak memory, of the front end showing a title
// frame beside a bare SDL program that opens a window, the same font, audio and the mixer, and draws one line. Both run
// under the same Xvfb; each iteration is one fresh process. Prints the two ratios at the end.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "tests/support/Xvfb.h"

extern char** environ;

namespace {

constexpr const char* kHold = "1.5";  // seconds each probe keeps drawing after its first frame

struct Probe {
  double seconds = 0;  // to the first frame
  long peakKb = 0;
};

Probe RunProbe(const char* program) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  const char* argv[] = {program, kHold, nullptr};
  pid_t pid = -1;
  const auto start = std::chrono::steady_clock::now();
  const int rc = posix_spawn(&pid, program, &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  Probe probe;
  if (rc == 0) {
    std::string out;
    pollfd p{fds[0], POLLIN, 0};
    while (out.find('\n') == std::string::npos && poll(&p, 1, 30000) > 0) {
      char buf[64];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    probe.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    probe.peakKb = usage.ru_maxrss;
    if (out.rfind("frame", 0) != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) probe = {};
  }
  close(fds[0]);
  return probe;
}

void Measure(benchmark::State& state, const char* program) {
  long peak = 0;
  for (auto _ : state) {
    const Probe p = RunProbe(program);
    if (p.seconds <= 0) {
      state.SkipWithError("the probe did not present a frame");
      break;
    }
    state.SetIterationTime(p.seconds);
    peak = std::max(peak, p.peakKb);
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
}

void BM_StartupMinimalSdl(benchmark::State& state) { Measure(state, STARTUP_MINIMAL); }
void BM_StartupFrontEnd(benchmark::State& state) { Measure(state, STARTUP_GAME); }

BENCHMARK(BM_StartupMinimalSdl)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupFrontEnd)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      results[run.benchmark_name()] = {run.GetAdjustedRealTime(),
                                       run.counters.count("peak_MB") ? double(run.counters.at("peak_MB")) : 0};
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, std::pair<double, double>> results;  // ms, MB
};

}  // namespace

int main(int argc, char** argv) {
  testsupport::Xvfb xvfb(1280, 720);
  if (!xvfb.running()) {
    std::fprintf(stderr, "bench_sdl_startup: no X server (%s)\n", xvfb.error().c_str());
    return 1;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto base = reporter.results["BM_StartupMinimalSdl/iterations:8/manual_time"];
  const auto game = reporter.results["BM_StartupFrontEnd/iterations:8/manual_time"];
  if (base.first > 0 && game.first > 0)
    std::printf(
        "\nfirst frame: front end %.0f ms, bare SDL %.0f ms, ratio %.2f; peak memory %.0f MB vs %.0f MB, "
        "ratio %.2f (aim <= 1.5 on both)\n",
        game.first, base.first, game.first / base.first, game.second, base.second, game.second / base.second);
  return 0;
}
