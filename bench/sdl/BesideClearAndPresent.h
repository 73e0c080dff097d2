// The frame both window benchmarks share: a private 1280x720 Xvfb, a bare loop that only clears and presents and
// the other reference loops (ReferenceLoops.h), and the ratio of one benchmark's frame rate to the bare loop's,
// measured in the same run and printed at the end beside a table of every reference loop's.
#pragma once

#include <functional>

#include <vector>

#include "bench/sdl/ReferenceLoops.h"
#include "engine/sdl/Desktop.h"

namespace benchsdl {

struct WindowBench {
  const char* program;   // names the program in its error line
  const char* compared;  // the registered benchmark whose frames per second are set beside the bare loop
  const char* what;      // how the result line names it
  // Opens the window once the X server runs (null on failure); called once, before the benchmarks.
  std::function<engine::sdl::Desktop*()> open;
  // Closes it after the benchmarks.
  std::function<void()> close;
  // Benchmarks of the program's own that go in the table beside the reference loops.
  std::vector<ReferenceLoop> shownBeside = {};
};

// Runs every registered benchmark and the reference loops on the opened window; exit status for main.
int RunBesideClearAndPresent(int argc, char** argv, const WindowBench& bench);

}  // namespace benchsdl
