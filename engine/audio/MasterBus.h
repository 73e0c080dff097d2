// The mixer's sum on its way to the device. Sounds are held `kHeadroom` under full scale, so that several
// playing at once never overflow the mixer's 16-bit sum; the bus brings the sum back up and limits its peaks.
#pragma once

#include <cstdint>
#include <span>

#include "engine/audio/Limiter.h"

namespace engine::audio {

class MasterBus {
 public:
  static constexpr float kHeadroom = 0.25f;
  static constexpr float kCeiling = 0.93f;  // about -0.6 dBFS
  static constexpr float kLookAheadSeconds = 0.005f;
  static constexpr float kReleaseSeconds = 0.08f;

  explicit MasterBus(int rate);
  // The mixer's sum, interleaved 16-bit stereo, in place.
  void Process(std::span<int16_t> samples);
  size_t latency() const { return limiter_.latency(); }

 private:
  Limiter limiter_;
};

// A sound's samples (full scale 1) as the mixer holds them: under the headroom, 16-bit, into `out` of the same
// length.
void ToMixerPcm(std::span<const float> samples, std::span<int16_t> out);
// A sound already in 16 bits at full scale, brought under the headroom: one sample, or all in place.
int16_t ToMixerPcm(int16_t sample);
void ToMixerPcm(std::span<int16_t> samples);

}  // namespace engine::audio
