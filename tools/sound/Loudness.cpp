/*
 * Measures a stereo sound by feeding it to libebur128, and filters it with second-order sections.
 * Measure gathers four independent figures: three run the sound through a fresh meter of their
 * own, and the largest step is read straight from the samples. Filtering is a separate step that
 * returns a new sound, so a caller wanting band-limited levels filters first and measures the
 * result.
 */
#include "tools/sound/Loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace sound {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBlockSeconds = 0.4;
constexpr double kMomentaryStep = 0.01;
constexpr double kNegativeInfinity = -std::numeric_limits<double>::infinity();

// Second-order sections of the audio EQ cookbook.
Biquad HighPass(double hz, double q, int rate) {
  // Dividing by a0 gives the form Biquad expects, with no factor on y. The three b terms sum to
  // zero, so a constant offset is removed.
  const double w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

Biquad LowPass(double hz, double q, int rate) {
  // Here the b terms sum to the same value as 1 + a1 + a2, so a constant level passes at gain 1.
  const double w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  return {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// One libebur128 meter of a stereo sound in the given modes.
class Meter {
 public:
  Meter(int rate, int mode) : state_(ebur128_init(2, static_cast<unsigned long>(rate), mode)) {}
  ~Meter() {
    ebur128_state* state = state_;
    ebur128_destroy(&state);
  }
  // A copy would destroy the same library state twice.
  Meter(const Meter&) = delete;
  Meter& operator=(const Meter&) = delete;

  // Frames [from, to) of the sound, past its end silence.
  void Add(const Stereo& sound, size_t from, size_t to) {
    // Positions count frames, hence the factor 2 on sample offsets. With 10000 frames in the
    // sound, a request for 0 to 17640 feeds all 10000 and then 7640 of silence.
    const size_t have = std::min(to, sound.frames());
    if (from < have) ebur128_add_frames_float(state_, sound.samples.data() + 2 * from, have - from);
    if (to > std::max(from, have)) {
      const std::vector<float> silence(2 * (to - std::max(from, have)), 0.0f);
      ebur128_add_frames_float(state_, silence.data(), silence.size() / 2);
    }
  }
  double Momentary() const { return Read(ebur128_loudness_momentary); }
  double Global() const { return Read(ebur128_loudness_global); }
  double TruePeak(unsigned channel) const {
    double peak = 0;
    return ebur128_true_peak(state_, channel, &peak) == EBUR128_SUCCESS ? peak : 0;
  }

 private:
  double Read(int (*figure)(ebur128_state*, double*)) const {
    double lufs = kNegativeInfinity;
    // A failed or NaN reading becomes -infinity, since a NaN held as the first value would survive
    // every std::max in MomentaryMax.
    return figure(state_, &lufs) == EBUR128_SUCCESS && !std::isnan(lufs) ? lufs : kNegativeInfinity;
  }

  ebur128_state* state_;
};

// The frames the meter reads: the sound, and silence after it up to one block.
size_t MeasuredFrames(const Stereo& sound) {
  return std::max(sound.frames(), static_cast<size_t>(std::lround(kBlockSeconds * sound.rate)));
}

}  // namespace

Stereo Filtered(const Stereo& in, std::span<const Biquad> sections) {
  Stereo out = in;
  for (const Biquad& f : sections) {
    for (int ch = 0; ch < 2; ++ch) {
      // History starts from zero for each channel and section, so left never leaks into right.
      double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
      for (size_t i = ch; i < out.samples.size(); i += 2) {
        const double x = out.samples[i];
        const double y = f.b0 * x + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
        // Older values must shift first: x2 takes x1 before x1 is overwritten, and likewise for y.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        out.samples[i] = static_cast<float>(y);
      }
    }
  }
  return out;
}

Stereo PhoneBand(const Stereo& in) {
  // These are 1 / (2 cos(pi/8)) and 1 / (2 cos(3 pi/8)). The rate must exceed 12 kHz to keep 6000
  // Hz below its half.
  constexpr double kQ1 = 0.5411961, kQ2 = 1.3065630;  // fourth-order Butterworth as two sections
  const Biquad band[] = {HighPass(300, kQ1, in.rate), HighPass(300, kQ2, in.rate), LowPass(6000, kQ1, in.rate),
                         LowPass(6000, kQ2, in.rate)};
  return Filtered(in, band);
}

double MomentaryMax(const Stereo& sound) {
  Meter meter(sound.rate, EBUR128_MODE_M);
  const size_t block = static_cast<size_t>(std::lround(kBlockSeconds * sound.rate));
  // At least one frame, or the loop below would never advance at very low rates.
  const size_t hop = std::max<size_t>(1, static_cast<size_t>(std::lround(kMomentaryStep * sound.rate)));
  const size_t frames = MeasuredFrames(sound);
  meter.Add(sound, 0, block);
  double loudest = meter.Momentary();
  // The first block is filled before any reading, then each hop gives one more. One second at
  // 44100 Hz has a block of 17640 and hops of 441, so 61 readings.
  for (size_t end = block + hop; end <= frames; end += hop) {
    meter.Add(sound, end - hop, end);
    loudest = std::max(loudest, meter.Momentary());
  }
  return loudest;
}

double Integrated(const Stereo& sound) {
  Meter meter(sound.rate, EBUR128_MODE_I);
  meter.Add(sound, 0, MeasuredFrames(sound));
  return meter.Global();
}

double TruePeak(const Stereo& sound) {
  Meter meter(sound.rate, EBUR128_MODE_TRUE_PEAK);
  meter.Add(sound, 0, sound.frames());
  const double peak = std::max(meter.TruePeak(0), meter.TruePeak(1));
  // The louder channel counts: a peak of 0.5 gives about -6.02. Zero has no logarithm and is
  // answered apart.
  return peak > 0 ? 20 * std::log10(peak) : kNegativeInfinity;
}

double LargestStep(const Stereo& sound, bool loop) {
  const size_t frames = sound.frames();
  double step = 0;
  for (int ch = 0; ch < 2; ++ch) {
    for (size_t i = 1; i < frames; ++i)
      step = std::max(step, static_cast<double>(std::abs(sound.samples[2 * i + ch] - sound.samples[2 * (i - 1) + ch])));
    // The check also keeps frames - 1 from wrapping round on an empty sound.
    if (loop && frames > 1)
      step = std::max(step, static_cast<double>(std::abs(sound.samples[ch] - sound.samples[2 * (frames - 1) + ch])));
  }
  return step;
}

Levels Measure(const Stereo& sound, bool loop) {
  return {MomentaryMax(sound), Integrated(sound), TruePeak(sound), LargestStep(sound, loop)};
}

}  // namespace sound
