// The art library, and the drawings every scene shares: the cells' hexagons and the navy boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scenes/art/CommonArt.h"

namespace {

using engine::art::ArtLibrary;
using engine::art::Pixmap;
using engine::art::Rgba8;

// Built on first use and shared by the tests that only read it. Tests that add drawings make a
// library of their own, so revisions and ids here stay as they are.
const ArtLibrary& Library() {
  static const ArtLibrary library = [] {
    ArtLibrary l;
    scenes::art::AddCommonArt(l);
    return l;
  }();
  return library;
}

// Calls the drawing directly on a new Pixmap, so no stored picture can stand in for the current
// code.
Pixmap Draw(const char* id) {
  const auto* drawing = Library().Find(id);
  EXPECT_NE(drawing, nullptr) << id;
  Pixmap p(drawing->width, drawing->height);
  drawing->draw(p);
  return p;
}

// Drawn pixels and the art cache's pixel hashes rely on it: a channel rounds as std::lround does, also a few
// float steps either side of every half step, and out-of-range values are held to the bytes' range.
TEST(Rgba8, ChannelsRoundAsLroundDoes) {
  auto expected = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int k = 0; k <= 255; ++k)
    for (const float step : {k / 255.0f, (k + 0.5f) / 255.0f}) {
      float v = step;
      // Four steps down and then nine checks cover the four floats below the step, the step itself
      // and the four above. For k = 0 this goes just under 0, and for k = 255 the half step lies
      // above 1, so both ends of the clamp are met.
      for (int i = 0; i < 4; ++i) v = std::nextafter(v, -1.0f);
      for (int i = 0; i < 9; ++i, v = std::nextafter(v, 2.0f)) {
        const Rgba8 got = engine::art::ToRgba8({v, 0, 0, 1});
        ASSERT_EQ(got.r, expected(v)) << "at " << v;
      }
    }
  const Rgba8 held = engine::art::ToRgba8({-0.5f, 1.5f, 0.25f, 1});
  EXPECT_EQ(held.r, 0);
  EXPECT_EQ(held.g, 255);
  // 0.25 × 255 is 63.75, which rounds to 64; cutting off the fraction would give 63.
  EXPECT_EQ(held.b, 64);
  EXPECT_EQ(held.a, 255);
}

TEST(ArtLibrary, SceneContentAddsDrawings) {
  ArtLibrary library;
  const auto before = library.revision();
  library.Register("test/dot", {4, 4, 0, 1, [](Pixmap& p) { p.at(1, 1) = {255, 0, 0, 255}; }});
  ASSERT_NE(library.Find("test/dot"), nullptr);
  EXPECT_NE(library.revision(), before);
  EXPECT_EQ(library.Find("test/none"), nullptr);
}

TEST(CommonArt, EveryDrawingShowsSomething) {
  for (const auto& id : Library().Ids()) {  // the built-in drawings too
    const Pixmap p = Draw(id.c_str());
    int visible = 0;
    // Each comparison adds 0 or 1. Pixels of alpha 32 or less do not count, so a drawing that is
    // only a faint haze fails.
    for (const Rgba8& px : p.pixels()) visible += px.a > 32;
    EXPECT_GT(visible, 50) << id;
  }
}

// The renderer draws wedge art as its one triangle only: nothing may show outside it, and the wedge art holds a
// bright head towards its right.
TEST(CommonArt, WedgeDrawingsShowNothingOutsideTheirTriangle) {
  int wedges = 0;
  for (const auto& id : Library().Ids()) {
    if (!Library().Find(id)->wedge) continue;
    ++wedges;
    const Pixmap p = Draw(id.c_str());
    int outside = 0;
    float brightestU = 0;
    int brightest = -1;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) {
        // Any corner of the pixel inside the triangle may be sampled.
        bool inside = false;
        for (int cy = 0; cy <= 1; ++cy)
          for (int cx = 0; cx <= 1; ++cx) {
            const float u = static_cast<float>(x + cx) / p.width(), v = static_cast<float>(y + cy) / p.height();
            inside = inside || std::abs(v - 0.5f) < 0.5f * u;
          }
        const int a = p.at(x, y).a;
        outside += !inside && a > 0;
        if (a > brightest) {
          brightest = a;
          brightestU = static_cast<float>(x) / p.width();
        }
      }
    EXPECT_EQ(outside, 0) << id;
    EXPECT_EQ(brightest, 255) << id;
    EXPECT_GT(brightestU, 0.5f) << id << ": the head on the right";
  }
  EXPECT_GE(wedges, 1) << "fx/streak";
}

TEST(CommonArt, HexagonsStandOnACornerAndFillTheirBox) {
  for (const char* id : {"hex/cell", "hex/frame_back"}) {
    const Pixmap p = Draw(id);
    const int w = p.width(), h = p.height();
    // A regular hexagon standing on a corner is √3/2, about 0.866, as wide as it is high.
    EXPECT_NEAR(static_cast<float>(w) / h, 0.866f, 0.01f) << id;
    EXPECT_EQ(p.at(0, 0).a, 0) << id << ": the box corners are outside";
    EXPECT_EQ(p.at(w - 1, h - 1).a, 0) << id;
    EXPECT_EQ(p.at(w / 2, h / 2).a, 255) << id;
    // Taken two pixels down, where the corner is already wide enough to cover more than half of
    // the middle pixel.
    EXPECT_GT(p.at(w / 2, 2).a, 128) << id << ": the top corner reaches the top edge";
    EXPECT_GT(p.at(1, h / 2).a, 128) << id << ": the flat sides reach the left and right edges";
  }
}

TEST(CommonArt, CellShadesFromLitTopLeftToShadedBottomRight) {
  const Pixmap p = Draw("hex/cell");
  const int w = p.width(), h = p.height();
  // The two points mirror each other through the centre. At a quarter of the width the hexagon's
  // upper side lies at h/8, so h/4 + 4 is well inside and the soft edge does not affect the
  // reading.
  const Rgba8 lit = p.at(w / 4, h / 4 + 4), shaded = p.at(3 * w / 4, 3 * h / 4 - 4);
  EXPECT_GT(lit.r, shaded.r);
  EXPECT_EQ(lit.r, lit.b) << "white, so the cell colour tints it";
}

TEST(CommonArt, PanelIsNavyWithAWarmOutlineAndRoundCorners) {
  const Pixmap p = Draw("ui/panel");
  const int w = p.width(), h = p.height();
  EXPECT_EQ(p.at(0, 0).a, 0) << "rounded corner";
  // Sampled halfway along the top, away from the rounded corners, and just far enough down to be
  // within the outline.
  const Rgba8 edge = p.at(w / 2, 2), centre = p.at(w / 2, h / 2);
  EXPECT_EQ(edge.r, 0xf3);
  EXPECT_EQ(edge.g, 0xd3);
  EXPECT_EQ(edge.b, 0x8a);
  EXPECT_EQ(centre.r, 0x14);
  EXPECT_EQ(centre.g, 0x1a);
  EXPECT_EQ(centre.b, 0x3d);
  EXPECT_GT(Library().Find("ui/panel")->border, 0) << "nine-slice keeps the corners";
}

TEST(CommonArt, AddingTwiceLeavesTheLibraryAsItIs) {
  ArtLibrary library;
  scenes::art::AddCommonArt(library);
  const auto revision = library.revision();
  scenes::art::AddCommonArt(library);
  // Registering a drawing changes the revision, so an equal number shows that the second call
  // registered nothing.
  EXPECT_EQ(library.revision(), revision) << "textures already drawn stay valid";
}

}  // namespace
