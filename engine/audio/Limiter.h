// A look-ahead peak limiter for a stereo bus. The output never goes past the ceiling; a signal that stays under
// it comes out unchanged, only later by the look-ahead. The gain falls over the look-ahead before a peak (so it
// never clicks) and recovers over the release time after it.
#pragma once

#include <cstddef>
#include <vector>

namespace engine::audio {

class Limiter {
 public:
  Limiter(int rate, float ceiling, float lookAheadSeconds, float releaseSeconds);

  // One frame in, the frame of `latency()` frames earlier out, in place.
  void Step(float& left, float& right);
  size_t latency() const { return window_ - 1; }
  float ceiling() const { return ceiling_; }

 private:
  float ceiling_;
  size_t window_;  // frames of look-ahead, the current one included
  double release_;
  size_t at_ = 0;               // frames seen
  std::vector<float> delayed_;  // the last latency() frames, interleaved
  // Frames whose wanted gain is the smallest of the window from them on: a monotonic queue in a ring.
  std::vector<size_t> minIndex_;
  std::vector<float> minGain_;
  size_t minHead_ = 0, minCount_ = 0;
  double held_ = 1;          // the window's minimum after the release
  std::vector<double> box_;  // the last window_ held gains, averaged so the gain moves smoothly
  double boxSum_;
};

}  // namespace engine::audio
