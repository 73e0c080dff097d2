// A cue's sound at volume 1, sample for sample what the game's mixer puts out when it plays alone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/Synth.h"
#include "tools/sound/Loudness.h"
#include "tools/sound/Wav.h"

namespace sound {

constexpr int kRenderRate = 44100;

// Interleaved 16-bit stereo.
std::vector<int16_t> RenderCue(const engine::audio::synth::Recipe& recipe);

// 16-bit to full scale 1; mono to both channels.
Stereo ToStereo(const Pcm16& pcm);

}  // namespace sound
