#include "tools/sound/Render.h"

#include "engine/audio/CueSynthesizer.h"
#include "engine/audio/MasterBus.h"

namespace sound {

std::vector<int16_t> RenderCue(const engine::audio::synth::Recipe& recipe) {
  std::vector<int16_t> pcm = engine::audio::RenderForMixer(recipe, kRenderRate);
  // Through the bus as the only sound playing, run on past the end by the bus's delay.
  engine::audio::MasterBus bus(kRenderRate);
  const size_t delay = 2 * bus.latency();
  pcm.resize(pcm.size() + delay, 0);
  bus.Process(pcm);
  pcm.erase(pcm.begin(), pcm.begin() + static_cast<ptrdiff_t>(delay));
  return pcm;
}

Stereo ToStereo(const Pcm16& pcm) {
  Stereo s;
  s.rate = pcm.rate;
  const size_t frames = pcm.samples.size() / pcm.channels;
  s.samples.resize(2 * frames);
  for (size_t i = 0; i < frames; ++i)
    for (int ch = 0; ch < 2; ++ch) s.samples[2 * i + ch] = pcm.samples[i * pcm.channels + ch % pcm.channels] / 32767.0f;
  return s;
}

}  // namespace sound
