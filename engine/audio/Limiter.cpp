#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

Limiter::Limiter(int rate, float ceiling, float lookAheadSeconds, float releaseSeconds)
    : ceiling_(ceiling),
      window_(std::max<size_t>(1, static_cast<size_t>(std::lround(lookAheadSeconds * rate)))),
      release_(1 - std::exp(-1.0 / (std::max(releaseSeconds, 1e-4f) * rate))),
      delayed_(2 * (window_ - 1), 0.0f),
      minIndex_(window_),
      minGain_(window_),
      box_(window_, 1.0),
      boxSum_(static_cast<double>(window_)) {}

void Limiter::Step(float& left, float& right) {
  const size_t slot = at_ % window_;
  const float peak = std::max(std::abs(left), std::abs(right));
  const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;

  // The smallest wanted gain over the frames now in the window.
  if (minCount_ > 0 && at_ >= window_ && minIndex_[minHead_] <= at_ - window_)
    minHead_ = (minHead_ + 1) % window_, --minCount_;
  while (minCount_ > 0 && minGain_[(minHead_ + minCount_ - 1) % window_] >= wanted) --minCount_;
  minIndex_[(minHead_ + minCount_) % window_] = at_;
  minGain_[(minHead_ + minCount_) % window_] = wanted;
  ++minCount_;
  const double lowest = minGain_[minHead_];

  // Never above the window's minimum, so the average below stays under every peak's wanted gain.
  held_ = std::min(lowest, held_ + (1 - held_) * release_);
  boxSum_ += held_ - box_[slot];
  box_[slot] = held_;
  const float gain = static_cast<float>(std::min(1.0, boxSum_ / static_cast<double>(window_)));

  // The frame `latency()` back: the box average of the gains of its window, which all lie under its own.
  if (!delayed_.empty()) {
    const size_t d = at_ % (window_ - 1);
    std::swap(left, delayed_[2 * d]);
    std::swap(right, delayed_[2 * d + 1]);
  }
  left *= gain;
  right *= gain;
  ++at_;
}

}  // namespace engine::audio
