#include "tools/sound/Render.h"

namespace sound {

std::vector<int16_t> RenderCue(const engine::sdl::synth::Recipe& recipe) {
  return engine::sdl::synth::ToPcm16(engine::sdl::synth::Render(recipe, kRenderRate));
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
