// A picture's alpha read once: opaque only with no pixel below full alpha; a large, mostly empty picture lists the
// 16-pixel tiles that hold anything (the last row and column of tiles cut to the picture), any other is drawn whole.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/art/AlphaScan.h"

namespace {

using engine::art::AlphaScan;
using engine::art::Pixmap;

struct Case {
  const char* name;
  int width, height;
  uint8_t background;                      // the alpha of every pixel but the marked ones
  std::vector<std::pair<int, int>> marks;  // pixels of alpha 200
  bool opaque;
  std::vector<AlphaScan::Tile> tiles;
};

TEST(AlphaScan, OpaqueAndTheTilesThatHoldAnything) {
  const Case cases[] = {
      {"small and opaque", 48, 32, 255, {}, true, {}},
      {"small with one lighter pixel", 48, 32, 255, {{3, 4}}, false, {}},
      {"small and empty but for a pixel", 48, 32, 0, {{3, 4}}, false, {}},
      {"large and empty but for two pixels",
       300,
       260,
       0,
       {{0, 0}, {299, 259}},
       false,
       {{0, 0, 16, 16}, {288, 256, 12, 4}}},
      {"large and all but empty", 300, 260, 0, {{17, 33}}, false, {{16, 32, 16, 16}}},
      {"large and full", 300, 260, 255, {}, true, {}},
      {"large with a faint veil", 300, 260, 1, {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pixmap px(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) px.at(x, y) = {10, 20, 30, c.background};
    for (auto [x, y] : c.marks) px.at(x, y).a = 200;
    const AlphaScan scan = engine::art::ScanAlpha(px);
    EXPECT_EQ(scan.opaque, c.opaque);
    ASSERT_EQ(scan.tiles.size(), c.tiles.size());
    for (size_t i = 0; i < c.tiles.size(); ++i) {
      const auto &got = scan.tiles[i], &want = c.tiles[i];
      EXPECT_EQ(std::vector<int>({got.x, got.y, got.width, got.height}),
                std::vector<int>({want.x, want.y, want.width, want.height}))
          << "tile " << i;
    }
  }
}

}  // namespace
