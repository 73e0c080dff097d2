/*
 * Measures a stereo sound with digital filters and sliding windows. The loudness figures share one
 * path: WeightedPower filters and squares the samples, BlockMeans averages them over 400 ms
 * windows, and MomentaryMax or Integrated reduces the windows to one value that Lufs turns into
 * decibels. TruePeak and LargestStep work on the unfiltered samples. Nothing is kept between calls
 * but the interpolator table, so the functions can be called in any order.
 */
#include "tools/sound/Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace sound {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBlockSeconds = 0.4;
constexpr double kNegativeInfinity = -std::numeric_limits<double>::infinity();

// Loudness of a mean square summed over the channels (each channel weighted 1, as left and right are).
double Lufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : kNegativeInfinity; }

// Second-order sections of the audio EQ cookbook.
Biquad HighPass(double hz, double q, int rate) {
  // Dividing by a0 brings the section to the form Biquad expects, where the factor of y is 1. The
  // b terms add up to 0, so a constant offset is removed.
  const double w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

Biquad LowPass(double hz, double q, int rate) {
  // Here the b terms and 1 + a1 + a2 both add up to 2 (1 - c) / a0, so a constant input passes
  // with gain 1.
  const double w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  return {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// The per-frame sum of squares of the K-weighted channels, padded with silence to at least one block.
std::vector<double> WeightedPower(const Stereo& sound) {
  const Stereo k = Filtered(sound, KWeighting(sound.rate));
  const size_t block = static_cast<size_t>(std::lround(kBlockSeconds * sound.rate));
  // The padding gives BlockMeans at least one full window, so a 0.2 s sound is averaged over 0.4
  // s.
  std::vector<double> power(std::max(k.frames(), block), 0.0);
  for (size_t i = 0; i < k.frames(); ++i) {
    const double l = k.samples[2 * i], r = k.samples[2 * i + 1];
    power[i] = l * l + r * r;
  }
  return power;
}

// Mean squares of the 400 ms blocks that start every `step` seconds.
std::vector<double> BlockMeans(const std::vector<double>& power, int rate, double step) {
  const size_t block = static_cast<size_t>(std::lround(kBlockSeconds * rate));
  // At 44100 Hz a window has 17640 frames and a step of 0.01 s is 441, so one second gives 61
  // windows. The floor of 1 keeps the loop below moving when step * rate rounds to 0.
  const size_t hop = std::max<size_t>(1, static_cast<size_t>(std::lround(step * rate)));
  std::vector<double> prefix(power.size() + 1, 0.0);
  for (size_t i = 0; i < power.size(); ++i) prefix[i + 1] = prefix[i] + power[i];
  std::vector<double> means;
  for (size_t start = 0; start + block <= power.size(); start += hop)
    means.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));
  return means;
}

double Bessel0(double x) {
  double sum = 1, term = 1;
  for (int k = 1; k < 40; ++k) {
    // The series of the modified Bessel function I0, each term made from the last: x = 2 gives 1 +
    // 1 + 0.25 + 0.028 and so on.
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

// A 4x interpolator: a Kaiser-windowed sinc of 49 taps whose phase 0 passes the samples through unchanged.
std::array<double, 49> Interpolator() {
  std::array<double, 49> h{};
  constexpr double kBeta = 7;
  for (int n = 0; n < 49; ++n) {
    // t counts in input samples and x runs from -1 to 1 over the window. For n = 24, t is 0 and h
    // is 1; at t = 1, 2 and so on the sinc is zero.
    const double t = (n - 24) / 4.0, x = (n - 24) / 24.0;
    const double sinc = t == 0 ? 1 : std::sin(kPi * t) / (kPi * t);
    h[n] = sinc * Bessel0(kBeta * std::sqrt(std::max(0.0, 1 - x * x))) / Bessel0(kBeta);
  }
  return h;
}

}  // namespace

std::array<Biquad, 2> KWeighting(int rate) {
  // The filters of BS.1770 as analogue prototypes, so that any sample rate gets the same response.
  std::array<Biquad, 2> k;
  {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double kk = std::tan(kPi * f0 / rate), vh = std::pow(10.0, gainDb / 20),
                 vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + kk / q + kk * kk;
    k[0] = {(vh + vb * kk / q + kk * kk) / a0, 2 * (kk * kk - vh) / a0, (vh - vb * kk / q + kk * kk) / a0,
            2 * (kk * kk - 1) / a0, (1 - kk / q + kk * kk) / a0};
  }
  {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double kk = std::tan(kPi * f0 / rate), a0 = 1 + kk / q + kk * kk;
    k[1] = {1, -2, 1, 2 * (kk * kk - 1) / a0, (1 - kk / q + kk * kk) / a0};
  }
  return k;
}

Stereo Filtered(const Stereo& in, std::span<const Biquad> sections) {
  Stereo out = in;
  for (const Biquad& f : sections) {
    for (int ch = 0; ch < 2; ++ch) {
      // The state starts at zero for each section and channel. y1 and y2 stay double; only the
      // stored sample is rounded to float.
      double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
      for (size_t i = ch; i < out.samples.size(); i += 2) {
        const double x = out.samples[i];
        const double y = f.b0 * x + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        out.samples[i] = static_cast<float>(y);
      }
    }
  }
  return out;
}

Stereo PhoneBand(const Stereo& in) {
  constexpr double kQ1 = 0.5411961, kQ2 = 1.3065630;  // fourth-order Butterworth as two sections
  const Biquad band[] = {HighPass(300, kQ1, in.rate), HighPass(300, kQ2, in.rate), LowPass(6000, kQ1, in.rate),
                         LowPass(6000, kQ2, in.rate)};
  return Filtered(in, band);
}

double MomentaryMax(const Stereo& sound) {
  const auto means = BlockMeans(WeightedPower(sound), sound.rate, 0.01);
  return Lufs(means.empty() ? 0 : *std::max_element(means.begin(), means.end()));
}

double Integrated(const Stereo& sound) {
  const auto means = BlockMeans(WeightedPower(sound), sound.rate, 0.1);
  // Averages the blocks louder than the gate. With equal numbers of blocks at -20 and -40 LUFS the
  // first mean is about -23, the second gate about -33, and the result -20.
  auto gatedMean = [&](double gate) {
    double sum = 0;
    size_t n = 0;
    for (double z : means)
      if (Lufs(z) > gate) sum += z, ++n;
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  const double absolute = gatedMean(-70);
  if (absolute <= 0) return kNegativeInfinity;
  return Lufs(gatedMean(Lufs(absolute) - 10));
}

double TruePeak(const Stereo& sound) {
  static const auto h = Interpolator();
  const size_t frames = sound.frames();
  double peak = 0;
  for (int ch = 0; ch < 2; ++ch) {
    auto at = [&](ptrdiff_t i) { return i >= 0 && static_cast<size_t>(i) < frames ? sound.samples[2 * i + ch] : 0.0f; };
    // Output 4m + p sums x[m - k] h[4k + p]; running m six frames past the end lets the filter ring out.
    for (ptrdiff_t m = 0; m < static_cast<ptrdiff_t>(frames) + 6; ++m) {
      for (int p = 0; p < 4; ++p) {
        double y = 0;
        // Phase 0 peaks at j = 24, which reads frame m - 6; the last frame is thus reached at m =
        // frames + 5, the last turn of the outer loop.
        for (int j = p; j < 49; j += 4) y += at(m - (j - p) / 4) * h[j];
        peak = std::max(peak, std::abs(y));
      }
    }
  }
  return peak > 0 ? 20 * std::log10(peak) : kNegativeInfinity;
}

double LargestStep(const Stereo& sound, bool loop) {
  const size_t frames = sound.frames();
  double step = 0;
  for (int ch = 0; ch < 2; ++ch) {
    for (size_t i = 1; i < frames; ++i)
      step = std::max(step, static_cast<double>(std::abs(sound.samples[2 * i + ch] - sound.samples[2 * (i - 1) + ch])));
    if (loop && frames > 1)
      step = std::max(step, static_cast<double>(std::abs(sound.samples[ch] - sound.samples[2 * (frames - 1) + ch])));
  }
  return step;
}

Levels Measure(const Stereo& sound, bool loop) {
  return {MomentaryMax(sound), Integrated(sound), TruePeak(sound), LargestStep(sound, loop)};
}

}  // namespace sound
