#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/audio/Limiter.h"
#include "engine/audio/MasterBus.h"
#include "engine/sdl/CueSynthesizer.h"
#include "scenes/sound/CueRecipes.h"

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
    s.push_back(-v);
  }
  return s;
}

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
  const size_t delay = 2 * limiter.latency();
  ASSERT_EQ(limiter.latency(), 220u);
  for (size_t i = 0; i < delay; ++i) ASSERT_EQ(out[i], 0.0f);
  for (size_t i = delay; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - delay]) << i;
}

TEST(Limiter, NothingGoesPastTheCeilingAndTheGainComesBackAfterwards) {
  struct Case {
    const char* name;
    double hz;
    double (*level)(double);
  };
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
  EXPECT_NEAR(Peak(out, 2 * kRate), 0.5, 0.01);
}

// What SDL_mixer does: each channel scaled by its volume (0..128), the sum clamped to 16 bits, then the
// post-mix stage.
struct Voice {
  std::string cue;
  double start;  // seconds
  int volume = 128;
};

const std::vector<int16_t>& Chunk(const std::string& cue) {
  static std::map<std::string, std::vector<int16_t>> chunks;
  auto it = chunks.find(cue);
  if (it == chunks.end()) {
    const auto* recipe = scenes::sound::FindCueRecipe(cue);
    it = chunks.emplace(cue, engine::sdl::RenderForMixer(recipe->recipe, kRate)).first;
  }
  return it->second;
}

struct MixResult {
  int mixerOverflows = 0;  // samples the 16-bit sum had to clamp
  int clipped = 0;         // samples out of the bus at full scale
  float peak = 0;          // out of the bus, full scale 1
};

MixResult Play(const std::vector<Voice>& voices, double seconds) {
  const size_t frames = static_cast<size_t>(seconds * kRate);
  std::vector<int32_t> sum(2 * frames, 0);
  for (const Voice& v : voices) {
    const auto& pcm = Chunk(v.cue);
    const bool loop = scenes::sound::FindCueRecipe(v.cue)->recipe.loop;
    const size_t begin = 2 * static_cast<size_t>(v.start * kRate);
    for (size_t i = begin, k = 0; i < sum.size(); ++i, ++k) {
      if (k == pcm.size()) {
        if (!loop) break;
        k = 0;
      }
      sum[i] += pcm[k] * v.volume / 128;
    }
  }
  MixResult r;
  std::vector<int16_t> mixed(sum.size());
  for (size_t i = 0; i < sum.size(); ++i) {
    r.mixerOverflows += std::abs(sum[i]) > 32767;
    mixed[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
  }
  MasterBus bus(kRate);
  bus.Process(mixed);
  for (int16_t s : mixed) {
    r.clipped += std::abs(s) >= 32767;
    r.peak = std::max(r.peak, std::abs(s) / 32767.0f);
  }
  return r;
}

void ExpectClean(const MixResult& r, const std::string& what) {
  EXPECT_EQ(r.mixerOverflows, 0) << what;
  EXPECT_EQ(r.clipped, 0) << what;
  EXPECT_LE(r.peak, MasterBus::kCeiling + 1e-4f) << what;
}

TEST(MasterBus, TheWorstMixesAtFullVolumeNeverClip) {
  ExpectClean(Play({{"SE/decision9", 0}, {"SE/decision9", 0.06}}, 1.3), "two decision chimes 60 ms apart");
  ExpectClean(Play({{"BGM/game", 0}, {"SE/fire0", 0.2}, {"SE/hanabi", 0.2}, {"SE/end", 3}, {"SE/end_cool", 3}}, 5.5),
              "a launch and its verdict over the game music");
  for (const auto& cue : scenes::sound::CueRecipes()) {
    if (cue.recipe.loop) continue;
    for (const char* music : {"BGM/Tittle", "BGM/game", "BGM/criate"}) {
      for (double at : {0.37, 1.91, 7.3}) {
        ExpectClean(Play({{music, 0}, {cue.path, at}}, at + cue.recipe.seconds + 0.05),
                    cue.path + " at " + std::to_string(at) + " s over " + music);
      }
    }
  }
}

}  // namespace
