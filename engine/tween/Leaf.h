// Single tweens: a value carried from its start to its end over a duration along an easing curve.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/tween/CatmullRom.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Node.h"

namespace engine::tween {

class Leaf : public Node {
 public:
  explicit Leaf(float duration) : duration_(duration > 0 ? duration : 0) {}

  Ease ease = kDefaultEase;
  bool relative = false;  // the end is an offset from the start value

  double CycleDuration() const override { return duration_; }

 protected:
  // Shows the value at linear progress t (0..1), eased to e.
  virtual void Apply(float t, float e) = 0;

 private:
  bool Render(double from, double to) override;
  void RewindCycle() override { Apply(0, 0); }

  double duration_;
};

// Exactly `b` at the end, whatever rounding the blend would give.
template <class V>
V Mix(const V& a, const V& b, float e) {
  return e == 1 ? b : Lerp(a, b, e);
}

inline float Offset(float a, float b) { return a + b; }
inline Vec3 Offset(Vec3 a, Vec3 b) { return a + b; }
inline Color Offset(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Any value read and written through a getter and a setter.
template <class V>
class ValueLeaf : public Leaf {
 public:
  ValueLeaf(float duration, std::function<V()> get, std::function<void(const V&)> set, V end)
      : Leaf(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

 protected:
  void Capture() override {
    from_ = get_();
    to_ = relative ? Offset(from_, end_) : end_;
  }
  void Apply(float, float e) override { Set(Mix(from_, to_, e)); }
  void Set(const V& v) const { set_(v); }

  V from_{}, to_{};

 private:
  std::function<V()> get_;
  std::function<void(const V&)> set_;
  V end_;
};

// Degrees about Z. The shortest way turns at most half a turn and ends on exactly the angle asked for; the
// other way turns through every degree between start and end, so 0 to 720 spins twice.
class RotateLeaf : public ValueLeaf<float> {
 public:
  RotateLeaf(float duration, std::function<float()> get, std::function<void(const float&)> set, float end,
             bool shortest)
      : ValueLeaf(duration, std::move(get), std::move(set), end), shortest_(shortest) {}

 protected:
  void Capture() override;
  void Apply(float t, float e) override;

 private:
  bool shortest_;
  float landing_ = 0;
};

// Along a Catmull-Rom curve from the start position through the waypoints.
class PathLeaf : public Leaf {
 public:
  PathLeaf(float duration, std::function<Vec3()> get, std::function<void(const Vec3&)> set, std::vector<Vec3> waypoints,
           int resolution);

 protected:
  void Capture() override;
  void Apply(float t, float e) override;

 private:
  std::function<Vec3()> get_;
  std::function<void(const Vec3&)> set_;
  std::vector<Vec3> waypoints_;
  int resolution_;
  std::optional<CatmullRomPath> path_;  // built at capture
};

// Travels to the end with the ease while hopping `count` times in equal time, `height` above the straight line.
class JumpLeaf : public ValueLeaf<Vec3> {
 public:
  JumpLeaf(float duration, std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 end, float height,
           int count)
      : ValueLeaf(duration, std::move(get), std::move(set), end), height_(height), count_(count) {}

 protected:
  void Apply(float t, float e) override;

 private:
  float height_;
  int count_;
};

// A call at one point in time.
class CallbackNode : public Node {
 public:
  explicit CallbackNode(std::function<void()> fn) : fn_(std::move(fn)) {}
  double CycleDuration() const override { return 0; }

 private:
  bool Render(double from, double) override {
    if (from < 0 && fn_) fn_();
    return true;
  }
  void RewindCycle() override {}

  std::function<void()> fn_;
};

}  // namespace engine::tween
