// Easing curves: exact end points, known values of the standard curves, and which ones overshoot.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::tween::Ease;
using engine::tween::Evaluate;

struct Curve {
  Ease ease;
  const char* name;
  float atHalf;     // the standard curve's value at t = 0.5
  bool overshoots;  // leaves 0..1 on the way
};

const Curve kCurves[] = {
    {Ease::Linear, "Linear", 0.5f, false},
    {Ease::InQuad, "InQuad", 0.25f, false},
    {Ease::OutQuad, "OutQuad", 0.75f, false},
    {Ease::InOutQuad, "InOutQuad", 0.5f, false},
    {Ease::OutCubic, "OutCubic", 0.875f, false},
    {Ease::OutQuint, "OutQuint", 0.96875f, false},
    {Ease::InOutSine, "InOutSine", 0.5f, false},
    {Ease::OutBack, "OutBack", 1.0876975f, true},
    {Ease::OutBounce, "OutBounce", 0.765625f, false},
    {Ease::OutElastic, "OutElastic", 1.015625f, true},
};

class EaseCurve : public ::testing::TestWithParam<Curve> {};

TEST_P(EaseCurve, StartsAtExactlyZeroAndEndsAtExactlyOne) {
  const Ease e = GetParam().ease;
  EXPECT_EQ(Evaluate(e, 0), 0.0f);
  EXPECT_EQ(Evaluate(e, 1), 1.0f);
  // Outside 0..1 the curve holds its end points.
  EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
  EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
}

TEST_P(EaseCurve, MatchesTheStandardCurveHalfway) {
  EXPECT_NEAR(Evaluate(GetParam().ease, 0.5f), GetParam().atHalf, 1e-5f);
}

TEST_P(EaseCurve, StaysWithinZeroAndOneUnlessItOvershoots) {
  bool left = false;
  for (int i = 1; i < 1000; ++i) {
    const float v = Evaluate(GetParam().ease, i / 1000.0f);
    if (v < 0 || v > 1) left = true;
  }
  EXPECT_EQ(left, GetParam().overshoots);
}

INSTANTIATE_TEST_SUITE_P(All, EaseCurve, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
