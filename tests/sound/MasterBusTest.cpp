/*
 * Checks that the limiter and the whole mix keep their output under a ceiling. The limiter is
 * first driven alone with synthetic tones, for exact delay, peak and recovery. Then real cues,
 * rendered once and shared, are mixed at chosen start times, and each result must show no
 * overflow, no clipping and no peak past the bus's ceiling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Limiter.h"
#include "engine/audio/MasterBus.h"
#include "scenes/sound/CueRecipes.h"
#include "tests/sound/Played.h"
#include "tools/sound/Mix.h"

namespace {

using engine::audio::Limiter;
using engine::audio::MasterBus;

constexpr int kRate = 44100;

// A stereo sine whose amplitude follows `level(seconds)`.
template <class Level>
std::vector<float> Tone(double seconds, double hz, Level level) {
  std::vector<float> s;
  for (size_t n = 0; n < static_cast<size_t>(seconds * kRate); ++n) {
    const double t = static_cast<double>(n) / kRate;
    const float v = static_cast<float>(level(t) * std::sin(2 * std::numbers::pi * hz * t));
    s.push_back(v);
    // The right channel is the left one inverted, so the two always peak together with opposite
    // signs.
    s.push_back(-v);
  }
  return s;
}

// Works on its own copy of the input, as Step overwrites both samples of a frame with its output.
// The limiter comes by reference and keeps its state, so each run needs a new one.
std::vector<float> Limited(std::vector<float> in, Limiter& limiter) {
  for (size_t i = 0; i + 1 < in.size(); i += 2) limiter.Step(in[i], in[i + 1]);
  return in;
}

float Peak(const std::vector<float>& s, size_t from = 0) {
  float peak = 0;
  for (size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

TEST(Limiter, WhatStaysUnderTheCeilingComesOutUnchangedOnlyLater) {
  Limiter limiter(kRate, 0.9f, 0.005f, 0.08f);
  const auto in = Tone(1, 440, [](double) { return 0.89; });
  const auto out = Limited(in, limiter);
  // In samples, twice the frames: 5 ms at 44100 Hz is 220.5, held as 220 frames, so the first 440
  // samples are silent.
  const size_t delay = 2 * limiter.latency();
  ASSERT_EQ(limiter.latency(), 220u);
  for (size_t i = 0; i < delay; ++i) ASSERT_EQ(out[i], 0.0f);
  // Exact equality: below the ceiling the gain must be 1, not merely close to it.
  for (size_t i = delay; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - delay]) << i;
}

TEST(Limiter, NothingGoesPastTheCeilingAndTheGainComesBackAfterwards) {
  struct Case {
    const char* name;
    double hz;
    double (*level)(double);
  };
  // The levels go from sudden to slow and from low to high pitch; the swell ends near 6.5, about
  // seven times the ceiling.
  const Case cases[] = {
      {"a sudden loud stretch", 440, [](double t) { return t > 0.3 && t < 0.6 ? 4.0 : 0.5; }},
      {"single loud clicks", 30, [](double t) { return std::fmod(t, 0.1) < 0.001 ? 8.0 : 0.5; }},
      {"a swell far past full scale", 1000, [](double t) { return 0.5 + 6 * t; }},
      {"deep bass at twice full scale", 40, [](double t) { return t < 0.6 ? 2.0 : 0.5; }},
  };
  for (const auto& c : cases) {
    Limiter limiter(kRate, 0.93f, 0.005f, 0.08f);
    const auto out = Limited(Tone(1, c.hz, c.level), limiter);
    EXPECT_LE(Peak(out), 0.93f + 1e-6f) << c.name;
  }
  // 0.4 s after the loud stretch ends the quiet tone is back to its own level.
  Limiter limiter(kRate, 0.93f, 0.005f, 0.08f);
  const auto out = Limited(Tone(1.2, 440, cases[0].level), limiter);
  // Index 2 * kRate is the sample at 1.0 s; the loud stretch ended at 0.6 s.
  EXPECT_NEAR(Peak(out, 2 * kRate), 0.5, 0.01);
}

sound::MixResult Mix(const std::vector<sound::Voice>& voices, double seconds) {
  return sound::Mix(soundtest::AllPlayed(), voices, seconds, true);
}

void ExpectClean(const sound::MixResult& r, const std::string& what) {
  EXPECT_EQ(r.overflows, 0) << what;
  EXPECT_EQ(r.clipped, 0) << what;
  // The allowance is about three steps of 16-bit output, wider than for the limiter alone.
  EXPECT_LE(r.peak, MasterBus::kCeiling + 1e-4f) << what;
}

TEST(MasterBus, TheWorstMixesAtFullVolumeNeverClip) {
  ExpectClean(Mix({{"SE/decision9", 0}, {"SE/decision9", 0.06}}, 1.3), "two decision chimes 60 ms apart");
  ExpectClean(Mix({{"BGM/game", 0}, {"SE/fire0", 0.2}, {"SE/hanabi", 0.2}, {"SE/end", 3}, {"SE/end_cool", 3}}, 5.5),
              "a launch and its verdict over the game music");
  for (const auto& cue : scenes::sound::CueRecipes()) {
    if (cue.recipe.loop) continue;
    for (const char* music : {"BGM/Tittle", "BGM/game", "BGM/criate"}) {
      for (double at : {0.37, 1.91, 7.3}) {
        // Tries each effect over each track at three moments, as the peaks that coincide depend on
        // where in the music it starts. The mix runs 0.05 s past the effect's end, so its whole
        // length is covered.
        ExpectClean(Mix({{music, 0}, {cue.path, at}}, at + cue.recipe.seconds + 0.05),
                    cue.path + " at " + std::to_string(at) + " s over " + music);
      }
    }
  }
}

}  // namespace
