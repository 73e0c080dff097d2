// Time to close the audio while it is still synthesizing: a fresh service on SDL's dummy device asked for the
// title music, given a frame, then closed after a delay; and the synthesizer alone, closed while it makes the
// title music. Medians of nine closes per delay.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/CueSynthesizer.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SdlAudio.h"
#include "scenes/sound/CueRecipes.h"

namespace {

using Clock = std::chrono::steady_clock;

// Median milliseconds that `close` takes on what `open` made, `delayMs` after it was made.
template <class T>
double MedianClose(int delayMs, const std::function<std::unique_ptr<T>()>& open) {
  std::vector<double> ms;
  for (int i = 0; i < 9; ++i) {
    auto made = open();
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    const auto start = Clock::now();
    made.reset();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + 4, ms.end());
  return ms[4];
}

}  // namespace

int main() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  scenes::sound::AddCueRecipes(engine::audio::Cues());
  std::printf("%-14s %-22s %s\n", "closed after", "the audio service", "its synthesizer alone");
  for (int delayMs : {0, 20, 60, 150}) {
    engine::Engine engine;
    const double service = MedianClose<engine::sdl::SdlAudio>(delayMs, [&] {
      auto audio = std::make_unique<engine::sdl::SdlAudio>(engine, std::filesystem::path{});
      audio->PlayBGM("BGM/Tittle");
      engine.Step(1.0f / 60);
      return audio;
    });
    const double synthesizer = MedianClose<engine::audio::CueSynthesizer>(delayMs, [] {
      auto synth = std::make_unique<engine::audio::CueSynthesizer>(44100);
      synth->Request("BGM/Tittle", engine::audio::Cues().Find("BGM/Tittle"), true);
      return synth;
    });
    std::printf("%4d ms        %7.2f ms             %7.3f ms\n", delayMs, service, synthesizer);
  }
  return 0;
}
