#include "engine/tween/CatmullRom.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::tween {

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, int resolution)
    : points_(std::move(points)), resolution_(std::max(1, resolution)) {
  if (points_.size() < 2) return;
  const size_t samples = (points_.size() - 1) * resolution_;
  lengths_.reserve(samples + 1);
  lengths_.push_back(0);
  Vec3 previous = points_.front();
  for (size_t n = 1; n <= samples; ++n) {
    const Vec3 p = AtParameter(static_cast<float>(n));
    lengths_.push_back(lengths_.back() + Distance(previous, p));
    previous = p;
  }
}

Vec3 CatmullRomPath::OnSegment(size_t segment, float u) const {
  // The curve between points i and i + 1 is shaped by their neighbours; the ends repeat their own point.
  const size_t last = points_.size() - 1;
  const Vec3 p0 = points_[segment == 0 ? 0 : segment - 1];
  const Vec3 p1 = points_[segment];
  const Vec3 p2 = points_[segment + 1];
  const Vec3 p3 = points_[std::min(segment + 2, last)];
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

Vec3 CatmullRomPath::AtParameter(float n) const {
  const size_t segments = points_.size() - 1;
  const float g = n / resolution_;
  const size_t segment = std::min(static_cast<size_t>(g), segments - 1);
  return OnSegment(segment, g - static_cast<float>(segment));
}

Vec3 CatmullRomPath::At(float share) const {
  if (points_.empty()) return {};
  if (share >= 1 || points_.size() == 1) return points_.back();
  if (share <= 0 || length() <= 0) return points_.front();
  const float distance = share * length();
  const auto upper = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
  const size_t n = std::min(static_cast<size_t>(upper - lengths_.begin()) - 1, lengths_.size() - 2);
  // The table holds chord lengths between samples; within sample n, find the parameter whose chord from the
  // sample matches the distance left. The curve's speed varies inside a sample, so a straight share would not.
  const Vec3 base = AtParameter(static_cast<float>(n));
  const float left = distance - lengths_[n];
  float lo = 0, hi = 1;
  for (int i = 0; i < 12; ++i) {
    const float mid = (lo + hi) / 2;
    if (Distance(base, AtParameter(static_cast<float>(n) + mid)) < left) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return AtParameter(static_cast<float>(n) + (lo + hi) / 2);
}

}  // namespace engine::tween
