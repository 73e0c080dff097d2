// Loudness and level figures of a stereo sound after ITU-R BS.1770, measured by libebur128: K-weighted loudness
// over 400 ms blocks (the loudest block, and the gated integrated loudness) and the true peak; and the largest
// step between neighbouring samples.
#pragma once

#include <span>
#include <vector>

namespace sound {

// A second-order IIR section: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// Interleaved left, right samples at `rate`.
struct Stereo {
  std::vector<float> samples;
  int rate = 44100;
  size_t frames() const { return samples.size() / 2; }
};

// Runs each channel through the sections in order.
Stereo Filtered(const Stereo& in, std::span<const Biquad> sections);

// A 300 Hz - 6 kHz band (fourth-order Butterworth on each side): roughly what a phone speaker gives back.
Stereo PhoneBand(const Stereo& in);

struct Levels {
  double momentaryMax = 0;  // LUFS: the loudest 400 ms window (10 ms steps)
  double integrated = 0;    // LUFS: 400 ms blocks at 100 ms steps, gated at -70 LUFS and 10 LU under their mean
  double truePeak = 0;      // dBTP
  double largestStep = 0;   // the largest |x[n] - x[n-1]| on either channel, full scale 1
};

// A sound shorter than 400 ms is measured as if silence followed it. Silence reads -infinity.
// A loop's step from its last sample back to its first counts too.
Levels Measure(const Stereo& sound, bool loop = false);

double MomentaryMax(const Stereo& sound);
double Integrated(const Stereo& sound);
double TruePeak(const Stereo& sound);
double LargestStep(const Stereo& sound, bool loop);

}  // namespace sound
