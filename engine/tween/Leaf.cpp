/*
 * Turns a playhead position into a value: Render derives linear and eased progress, and Apply
 * blends between the ends that Capture fixed. Capture must come before Apply, an order
 * Node::Advance keeps. Rotation, path and jump each adapt one or both of these steps.
 */
#include "engine/tween/Leaf.h"

#include <cmath>

namespace engine::tween {

bool Leaf::Render(double, double to) {
  const float t = duration_ > 0 ? static_cast<float>(to / duration_) : 1.0f;
  Apply(t, Evaluate(ease, t));
  return true;
}

// From 350 to 10 the raw turn is -340, which becomes 20, so to_ is 370 while landing_ keeps the 10
// asked for.
void RotateLeaf::Capture() {
  ValueLeaf::Capture();
  landing_ = to_;
  if (!shortest_) return;
  float turn = std::fmod(to_ - from_, 360.0f);
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  to_ = from_ + turn;
}

void RotateLeaf::Apply(float t, float e) {
  if (e == 1) {
    Set(landing_);
    return;
  }
  ValueLeaf::Apply(t, e);
}

PathLeaf::PathLeaf(float duration, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                   std::vector<Vec3> waypoints, int resolution)
    : Leaf(duration),
      get_(std::move(get)),
      set_(std::move(set)),
      waypoints_(std::move(waypoints)),
      resolution_(resolution) {}

void PathLeaf::Capture() {
  const Vec3 start = get_();
  std::vector<Vec3> points{start};
  for (const Vec3& w : waypoints_) points.push_back(relative ? start + w : w);
  path_.emplace(std::move(points), resolution_);
}

void PathLeaf::Apply(float, float e) { set_(path_->At(e)); }

// Hops follow t, not the ease: with count_ 2 and t 0.25, s is 0.5 and p.y gains the full height_.
void JumpLeaf::Apply(float t, float e) {
  Vec3 p = Mix(from_, to_, e);
  if (count_ > 0 && t > 0 && t < 1) {
    const float hops = t * count_;
    const float s = hops - std::floor(hops);  // progress within the current hop
    p.y += height_ * 4 * s * (1 - s);
  }
  Set(p);
}

}  // namespace engine::tween
