/*
 * Scales the mixer's 16-bit sum up to floats, runs it frame by frame through the limiter and
 * writes it back, while the ToMixerPcm overloads bring sounds down to the mixer's level
 * beforehand.
 */
#include "engine/audio/MasterBus.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

constexpr float kFull = 32767;

int16_t ToInt16(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * kFull)); }

}  // namespace

MasterBus::MasterBus(int rate) : limiter_(rate, kCeiling, kLookAheadSeconds, kReleaseSeconds) {}

void MasterBus::Process(std::span<int16_t> samples) {
  // A lone full-scale sound sits near 8192 in the mixer, and 8192 / (0.25 * 32767) is about 1
  // again.
  constexpr float kGain = 1 / (kHeadroom * kFull);
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    float left = samples[i] * kGain, right = samples[i + 1] * kGain;
    limiter_.Step(left, right);
    samples[i] = ToInt16(left);
    samples[i + 1] = ToInt16(right);
  }
}

void ToMixerPcm(std::span<const float> samples, std::span<int16_t> out) {
  for (size_t i = 0; i < samples.size() && i < out.size(); ++i) out[i] = ToInt16(samples[i] * MasterBus::kHeadroom);
}

int16_t ToMixerPcm(int16_t sample) { return static_cast<int16_t>(std::lround(sample * MasterBus::kHeadroom)); }

void ToMixerPcm(std::span<int16_t> samples) {
  for (int16_t& s : samples) s = ToMixerPcm(s);
}

}  // namespace engine::audio
