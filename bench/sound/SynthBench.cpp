// Time to synthesize each cue into the samples the mixer holds, and the size of those samples.
#include <benchmark/benchmark.h>

#include "engine/audio/CueSynthesizer.h"
#include "scenes/sound/CueRecipes.h"
#include "tools/sound/Render.h"

namespace {

void BM_Synthesize(benchmark::State& state, const scenes::sound::CueRecipe* cue) {
  size_t bytes = 0;
  for (auto _ : state) {
    const auto pcm = engine::audio::RenderForMixer(cue->recipe, sound::kRenderRate);
    bytes = pcm.size() * sizeof(int16_t);
    benchmark::DoNotOptimize(pcm.data());
  }
  state.counters["pcm_MB"] = static_cast<double>(bytes) / (1 << 20);
}

const bool registered = [] {
  for (const auto& cue : scenes::sound::CueRecipes())
    benchmark::RegisterBenchmark(cue.path.c_str(), BM_Synthesize, &cue)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
