// Cues played together as SDL_mixer plays them: each sound held under the bus's headroom, each channel scaled by
// its volume (0..128), the 16-bit sum clamped, then the master bus. Without the bus, the sum of the sounds at full
// scale, as a mixer with neither headroom nor limiter puts it out.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace sound {

struct Sound {
  std::vector<int16_t> samples;  // interleaved stereo at full scale, 44.1 kHz
  bool loop = false;
};
using Sounds = std::map<std::string, Sound>;  // by cue path

struct Voice {
  std::string cue;
  double start = 0;  // seconds
  int volume = 128;  // the mixer's channel volume
};

struct MixResult {
  int overflows = 0;  // samples of the 16-bit sum that had to be clamped
  int clipped = 0;    // samples put out at full scale
  float peak = 0;     // of what is put out, full scale 1
};

// `seconds` of the voices from time 0; loops repeat. A cue missing from `sounds` is silent.
MixResult Mix(const Sounds& sounds, const std::vector<Voice>& voices, double seconds, bool throughBus);

// The worst mixes at full volume, with and without the bus: two decision chimes 60 ms apart, a launch and its
// verdict over the game music, and every effect at many start times over every loop.
void ReportWorstMixes(const Sounds& sounds, std::ostream& out);

}  // namespace sound
