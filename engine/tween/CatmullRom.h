// A Catmull-Rom curve through a list of points, walked at constant speed: At(0.5) is halfway along its length.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine::tween {

class CatmullRomPath {
 public:
  // `resolution` samples per segment measure the length; more samples give a steadier speed.
  CatmullRomPath(std::vector<Vec3> points, int resolution);

  // The point at a share of the length; 0 is the first point and 1 exactly the last one.
  Vec3 At(float share) const;
  float length() const { return lengths_.empty() ? 0 : lengths_.back(); }

 private:
  Vec3 OnSegment(size_t segment, float u) const;
  // Position of the sampled parameter `n / resolution` along the whole curve.
  Vec3 AtParameter(float n) const;

  std::vector<Vec3> points_;
  int resolution_;
  std::vector<float> lengths_;  // length up to each sample, first 0
};

}  // namespace engine::tween
