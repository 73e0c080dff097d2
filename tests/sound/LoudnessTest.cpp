#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "tools/sound/Loudness.h"

namespace {

using sound::Stereo;

constexpr int kRate = 44100;

enum class Side { Left, Both };

struct Stretch {
  double seconds;
  double dbfs;  // peak level of the sine; -inf for silence
};

// A sine in stretches of given levels, on the left channel or on both.
Stereo Sine(double hz, std::initializer_list<Stretch> stretches, Side side = Side::Both, int rate = kRate,
            double phase = 0) {
  Stereo s;
  s.rate = rate;
  // Runs on across the stretches instead of restarting, so the wave stays in phase where the level
  // changes and only its amplitude jumps.
  size_t n = 0;
  for (const Stretch& part : stretches) {
    // Decibels to amplitude: -20 gives 0.1 and 0 gives 1. Silence, written as minus infinity,
    // becomes 0.
    const double amp = std::isinf(part.dbfs) ? 0 : std::pow(10.0, part.dbfs / 20);
    const size_t frames = static_cast<size_t>(std::lround(part.seconds * rate));
    for (size_t i = 0; i < frames; ++i, ++n) {
      const float v = static_cast<float>(amp * std::sin(2 * std::numbers::pi * hz * n / rate + phase));
      s.samples.push_back(v);
      s.samples.push_back(side == Side::Both ? v : 0.0f);
    }
  }
  return s;
}

struct LoudnessCase {
  const char* name;
  Stereo sound;
  double momentary, integrated;  // LUFS
};

// The channels' powers add up, so the same sine on both reads 3.01 higher than on one: full scale
// gives -3.01 on the left alone and 0 on both. The 100 ms tone fills a quarter of its 400 ms
// block, and 10 * log10(0.25) is -6.02.
TEST(Loudness, KnownSignalsReadWhatTheStandardSays) {
  constexpr double kSilent = -std::numeric_limits<double>::infinity();
  const LoudnessCase cases[] = {
      // A full-scale 1 kHz sine on one channel reads -3.01; 20 dB down, -23.01.
      {"1 kHz at -20 dBFS, left only", Sine(1000, {{5, -20}}, Side::Left), -23.01, -23.01},
      {"1 kHz at -23 dBFS, both channels", Sine(1000, {{5, -23}}), -23.0, -23.0},
      {"997 Hz at full scale, both channels", Sine(997, {{5, 0}}), 0.0, 0.0},
      {"the same at 48 kHz", Sine(997, {{5, 0}}, Side::Both, 48000), 0.0, 0.0},
      // The relative gate leaves out the quiet stretches; the absolute gate the near-silent ones.
      {"-36 / -23 / -36 dBFS", Sine(1000, {{2, -36}, {12, -23}, {2, -36}}), -23.0, -23.0},
      {"-72 / -36 / -23 / -36 / -72 dBFS", Sine(1000, {{2, -72}, {2, -36}, {12, -23}, {2, -36}, {2, -72}}), -23.0,
       -23.0},
      // Shorter than a block: measured as if silence filled the rest of the 400 ms.
      {"100 ms at -20 dBFS", Sine(1000, {{0.1, -20}}), -20.0 - 6.02, -20.0 - 6.02},
      {"silence", Sine(1000, {{1, kSilent}}), kSilent, kSilent},
  };
  for (const auto& c : cases) {
    const auto levels = sound::Measure(c.sound);
    // Infinities need their own check, since the difference of two equal ones is NaN and a near
    // comparison would fail. The sign is tested too, as only minus infinity means silence.
    if (std::isinf(c.momentary)) {
      EXPECT_TRUE(std::isinf(levels.momentaryMax) && levels.momentaryMax < 0) << c.name;
      EXPECT_TRUE(std::isinf(levels.integrated) && levels.integrated < 0) << c.name;
      continue;
    }
    EXPECT_NEAR(levels.momentaryMax, c.momentary, 0.1) << c.name;
    EXPECT_NEAR(levels.integrated, c.integrated, 0.1) << c.name;
  }
}

TEST(Loudness, TheLoudestWindowFindsAShortBurstThatTheIntegratedFigureAverages) {
  // The burst fills exactly one 400 ms window, so the momentary figure reads its full -20.
  // Averaged by energy over all 6.4 s it comes to roughly -31, well under the limit of -25.
  const auto levels = sound::Measure(Sine(1000, {{3, -40}, {0.4, -20}, {3, -40}}));
  EXPECT_NEAR(levels.momentaryMax, -20.0, 0.1);
  EXPECT_LT(levels.integrated, -25);
}

TEST(TruePeak, FindsThePeaksBetweenSamples) {
  struct Case {
    const char* name;
    Stereo sound;
    double truePeak;  // dBTP
  };
  const Case cases[] = {
      {"997 Hz at full scale", Sine(997, {{1, 0}}), 0.0},
      // A quarter of the rate at 45 degrees: every sample at 0.707, the wave itself at 1.
      {"rate / 4 at 45 degrees", Sine(kRate / 4.0, {{1, 0}}, Side::Both, kRate, std::numbers::pi / 4), 0.0},
      {"1 kHz at -6 dBFS, left only", Sine(1000, {{1, -6}}, Side::Left), -6.0},
  };
  // In the rate / 4 case, a meter that looked only at the samples would read 20 * log10(0.707),
  // about -3 dB, far outside the 0.2 allowed.
  for (const auto& c : cases) EXPECT_NEAR(sound::TruePeak(c.sound), c.truePeak, 0.2) << c.name;
}

TEST(LargestStep, IsTheBiggestJumpOnEitherChannelAndALoopCountsItsSeam) {
  Stereo s;
  s.samples = {0.1f, 0, 0.2f, 0, 0.2f, -0.3f, 0.6f, -0.3f};  // left 0.1 0.2 0.2 0.6, right 0 0 -0.3 -0.3
  EXPECT_NEAR(sound::LargestStep(s, false), 0.4, 1e-6);
  // Cuts the left channel's last step from 0.4 to 0, leaving 0.1 as its largest, so the right
  // channel's drop from 0 to -0.3 decides.
  s.samples[6] = 0.2f;
  EXPECT_NEAR(sound::LargestStep(s, false), 0.3, 1e-6) << "the right channel's step";
  // Within the sound the largest step is now 0.5, from 0.5 to 0 on the right. Only counting the
  // seam gives 0.8.
  s.samples[1] = 0.5f;  // the seam from -0.3 back to 0.5
  EXPECT_NEAR(sound::LargestStep(s, true), 0.8, 1e-6);
}

TEST(PhoneBand, KeepsTheVoiceBandAndDropsBassAndTopEnd) {
  struct Case {
    double hz, minLoss, maxLoss;  // dB
  };
  // A negative minimum allows a slight gain inside the voice band; the outer tones have to lose at
  // least 10 dB.
  const Case cases[] = {{60, 30, 100}, {150, 12, 40}, {1000, -0.3, 0.3}, {3000, -0.3, 0.5}, {12000, 10, 40}};
  for (const auto& c : cases) {
    const Stereo tone = Sine(c.hz, {{1, -10}});
    // Both readings weight the same single frequency alike, so the weighting cancels and only the
    // filter's own loss remains.
    const double loss = sound::MomentaryMax(tone) - sound::MomentaryMax(sound::PhoneBand(tone));
    EXPECT_GE(loss, c.minLoss) << c.hz << " Hz";
    EXPECT_LE(loss, c.maxLoss) << c.hz << " Hz";
  }
}

}  // namespace
