// Time from process start to the first presented frame, and peak memory, of the front end showing a title
// frame beside a bare SDL program that opens a window, the same font, audio and the mixer, and draws one line.
// The game runs twice a round: a first start (a fresh data folder, nothing cached) and a second start (a data
// folder a run before has filled). All run under the same Xvfb, each run a fresh process, the three in turn
// round by round so a drift of the machine touches them alike. Prints medians (and the range) and the ratios of
// the medians. Given another build's game probe (bench_sdl_startup_game), its two starts run in the same rounds,
// for a before and after in one run. Run by hand: bench_sdl_startup [ROUNDS [OTHER_GAME_PROBE]].
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Xvfb.h"

extern char** environ;

namespace {

constexpr const char* kHold = "1.5";  // seconds each probe keeps drawing after its first frame

struct Probe {
  double ms = 0;  // to the first frame
  double peakMb = 0;
};

Probe RunProbe(std::vector<std::string> args) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const auto start = std::chrono::steady_clock::now();
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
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
    probe.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    probe.peakMb = usage.ru_maxrss / 1024.0;
    if (out.rfind("frame", 0) != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) probe = {};
  }
  close(fds[0]);
  return probe;
}

struct Series {
  const char* name;
  std::vector<std::string> args;
  std::vector<double> ms, mb;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  testsupport::Xvfb xvfb(1280, 720);
  if (!xvfb.running()) {
    std::fprintf(stderr, "bench_sdl_startup: no X server (%s)\n", xvfb.error().c_str());
    return 1;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const char* other = argc > 2 ? argv[2] : nullptr;
  char kept[] = "/tmp/starwindow-startup-kept.XXXXXX", otherKept[] = "/tmp/starwindow-startup-kept.XXXXXX";
  if (!mkdtemp(kept) || !mkdtemp(otherKept)) return 1;
  std::vector<Series> series = {{"bare SDL", {STARTUP_MINIMAL, kHold}, {}, {}},
                                {"game, first start", {STARTUP_GAME, kHold}, {}, {}},
                                {"game, second start", {STARTUP_GAME, kHold, kept}, {}, {}}};
  if (other) {
    series.push_back({"other, first start", {other, kHold}, {}, {}});
    series.push_back({"other, second start", {other, kHold, otherKept}, {}, {}});
  }
  auto removeKept = [&] {
    std::filesystem::remove_all(kept);
    std::filesystem::remove_all(otherKept);
  };
  // Fills the kept folders; also warms the file cache for every program.
  for (const Series& s : series)
    if (s.args.size() > 2) RunProbe(s.args);
  RunProbe(series[0].args);
  for (int round = 0; round < rounds; ++round)
    for (Series& s : series) {
      const Probe p = RunProbe(s.args);
      if (p.ms <= 0) {
        std::fprintf(stderr, "bench_sdl_startup: %s did not present a frame\n", s.name);
        removeKept();
        return 1;
      }
      s.ms.push_back(p.ms);
      s.mb.push_back(p.peakMb);
    }
  removeKept();

  const double baseMs = Median(series[0].ms), baseMb = Median(series[0].mb);
  std::printf("%d rounds; medians (min-max)\n%-20s %22s %8s %18s %8s\n", rounds, "", "to the first frame", "ratio",
              "peak memory", "ratio");
  for (const Series& s : series) {
    const auto [lo, hi] = std::minmax_element(s.ms.begin(), s.ms.end());
    std::printf("%-20s %7.0f ms (%4.0f-%4.0f) %8.2f %9.0f MB %8.2f\n", s.name, Median(s.ms), *lo, *hi,
                Median(s.ms) / baseMs, Median(s.mb), Median(s.mb) / baseMb);
  }
  std::printf("(aim <= 1.5 on both)\n");
  return 0;
}
