// The path curve: exact end points, passing through every waypoint, and an even pace along its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/tween/CatmullRom.h"

namespace {

using engine::Distance;
using engine::Vec3;
using engine::tween::CatmullRomPath;

struct PathCase {
  const char* name;
  std::vector<Vec3> points;
};

const PathCase kPaths[] = {
    {"TwoPoints", {{0, 0, 0}, {3, 4, 0}}},
    {"ThrowArc", {{-4.2f, -1.5f, 0}, {1.17f, 1.96f, 0}, {0.515f, 0.84f, 0}}},
    {"Zigzag3D", {{0, 0, 0}, {1, 2, 1}, {2, -1, 2}, {4, 0, -1}, {5, 3, 0}}},
};

class PathShape : public ::testing::TestWithParam<PathCase> {};

// Compares with plain equality, so At(1) has to yield the last point itself and not a value a
// rounding error away from it.
TEST_P(PathShape, StartsAtTheFirstPointAndEndsExactlyOnTheLast) {
  const auto& pts = GetParam().points;
  CatmullRomPath path(pts, 10);
  EXPECT_EQ(path.At(0), pts.front());
  EXPECT_EQ(path.At(1), pts.back());
}

// The fraction at which a waypoint is reached is not known, so each one is searched for among 4001
// samples. Neighbouring samples lie a few thousandths apart on these paths, and the 0.01 limit has
// to cover that gap.
TEST_P(PathShape, PassesThroughEveryWaypoint) {
  const auto& pts = GetParam().points;
  CatmullRomPath path(pts, 10);
  for (const Vec3& p : pts) {
    float nearest = 1e9f;
    for (int i = 0; i <= 4000; ++i) nearest = std::min(nearest, Distance(path.At(i / 4000.0f), p));
    EXPECT_LT(nearest, 0.01f) << "waypoint " << p.x << "," << p.y << "," << p.z;
  }
}

// Equal steps of the argument must cover equal distances: each of the 400 chords may differ from
// length / 400 by at most a tenth.
TEST_P(PathShape, KeepsAnEvenPaceWhenMeasuredFinely) {
  CatmullRomPath path(GetParam().points, 40);
  const int steps = 400;
  const float expected = path.length() / steps;
  for (int i = 0; i < steps; ++i)
    EXPECT_NEAR(Distance(path.At(static_cast<float>(i) / steps), path.At(static_cast<float>(i + 1) / steps)), expected,
                expected * 0.1f)
        << "step " << i;
}

INSTANTIATE_TEST_SUITE_P(All, PathShape, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CatmullRomPath, StraightLineHasItsLengthAndMidpoint) {
  CatmullRomPath path({{0, 0, 0}, {3, 4, 0}}, 10);
  EXPECT_NEAR(path.length(), 5.0f, 1e-4f);
  const Vec3 mid = path.At(0.5f);
  EXPECT_NEAR(mid.x, 1.5f, 1e-4f);
  EXPECT_NEAR(mid.y, 2.0f, 1e-4f);
}

// The length is 0 here, so turning a fraction into a distance must not end in a division by it: a
// NaN would compare unequal to the point.
TEST(CatmullRomPath, PathOfOnePlaceStaysThere) {
  CatmullRomPath path({{2, 2, 0}, {2, 2, 0}}, 10);
  EXPECT_EQ(path.At(0.3f), (Vec3{2, 2, 0}));
  EXPECT_EQ(path.At(1), (Vec3{2, 2, 0}));
}

}  // namespace
