// The pixels a draw covers inside the view, which the renderer counts to tell what a frame cost.
#include <gtest/gtest.h>

#include "engine/sdl/Batcher.h"

namespace {

using engine::sdl::ClippedArea;

TEST(PixelCount, ATriangleCountsWhatLiesInsideTheView) {
  const SDL_FRect view{0, 0, 100, 50};
  const struct {
    const char* what;
    SDL_FPoint a, b, c;
    double area;
  } cases[] = {
      {"inside", {10, 10}, {30, 10}, {10, 40}, 300},
      {"inside, the other way round", {10, 10}, {10, 40}, {30, 10}, 300},
      {"on the edges", {0, 0}, {100, 0}, {0, 50}, 2500},
      {"half out to the right", {80, 0}, {120, 0}, {80, 40}, 800 - 200},
      {"over the whole view", {-100, -100}, {400, -100}, {-100, 400}, 5000},
      {"outside", {110, 10}, {130, 10}, {110, 40}, 0},
      {"a line", {10, 10}, {20, 20}, {30, 30}, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(ClippedArea(c.a, c.b, c.c, view), c.area, 1e-3) << c.what;
}

}  // namespace
