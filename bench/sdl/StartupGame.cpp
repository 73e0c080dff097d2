// Start-up probe: the front end showing a title frame. Prints "frame" once the first frame is presented,
// keeps drawing for the seconds given (so the sound synthesis finishes and memory peaks), then exits.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/sdl/BenchScenes.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/sdl/Desktop.h"

int main(int argc, char** argv) {
  const double hold = argc > 1 ? std::atof(argv[1]) : 0;
  engine::Engine engine;
  engine::InputSystem input(engine);
  engine::sdl::Desktop::Options options;
  options.vsync = false;
  auto desktop = engine::sdl::Desktop::Open(engine, options);
  if (!desktop) return 1;
  engine.RegisterScene("Title", benchsdl::BuildTitle);
  engine.LoadScene("Title");
  const auto start = std::chrono::steady_clock::now();
  for (bool first = true; desktop->PumpEvents(); first = false) {
    engine.Step(1.0f / 60);
    desktop->Present();
    if (first) {
      std::puts("frame");
      std::fflush(stdout);
    }
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= hold) break;
  }
  return 0;
}
