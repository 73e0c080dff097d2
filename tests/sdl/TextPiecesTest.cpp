// The text renderer keeps the pieces it drew: a label whose text changes a little at a time (a score counting up)
// draws only what changed, and its rasters stay those of a renderer that kept nothing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/Fonts.h"
#include "engine/sdl/Recent.h"
#include "engine/sdl/TextRenderer.h"

namespace {

using engine::sdl::Recent;
using engine::sdl::TextRaster;
using engine::sdl::TextRenderer;
using engine::sdl::TextRequest;

class TextPieces : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  TextPieces() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1024, 512, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~TextPieces() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  // The raster's pixels, as the renderer copies them onto a cleared surface.
  std::vector<uint32_t> Pixels(const TextRaster& raster) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    const SDL_Rect at{0, 0, raster.width, raster.height};
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, raster.texture, nullptr, &at);
    SDL_RenderFlush(renderer_);
    std::vector<uint32_t> out;
    for (int y = 0; y < raster.height; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
      out.insert(out.end(), row, row + raster.width);
    }
    return out;
  }

  static TextRequest Score(const std::string& value, const char* colour = "") {
    TextRequest req;
    req.text = "<size=100>花火のクオリティ</size>\n" + std::string(colour) + value + "点";
    req.size = 150;
    req.bold = true;
    req.scale = 2.0f / 3;
    return req;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  engine::sdl::Fonts fonts_;
};

TEST_F(TextPieces, ACountingScoreDrawsOnlyItsNumberAnewAndLooksAsDrawnFresh) {
  TextRenderer kept(renderer_, fonts_);
  const struct {
    TextRequest request;
    size_t drawn;  // pieces SDL_ttf draws for it
  } steps[] = {
      {Score("0"), 2},  {Score("37"), 1},  {Score("75"), 1},
      {Score("75"), 0}, {Score("100"), 1}, {Score("100", "<color=#fffcaf>"), 1},  // the same number in another colour
  };
  for (const auto& step : steps) {
    const size_t before = kept.piecesDrawn();
    const auto raster = kept.Render(step.request);
    EXPECT_EQ(kept.piecesDrawn() - before, step.drawn) << step.request.text;
    ASSERT_NE(raster->texture, nullptr);
    const auto pixels = Pixels(*raster);
    TextRenderer fresh(renderer_, fonts_);
    const auto expected = fresh.Render(step.request);
    ASSERT_EQ(raster->width, expected->width) << step.request.text;
    ASSERT_EQ(raster->height, expected->height) << step.request.text;
    EXPECT_TRUE(pixels == Pixels(*expected)) << step.request.text;
  }
  kept.Forget();
  const size_t before = kept.piecesDrawn();
  kept.Render(Score("100"));
  EXPECT_EQ(kept.piecesDrawn() - before, 2u) << "forgotten pieces are drawn again";
}

TEST(RecentValues, KeepingOneMoreDropsTheLeastRecentlyUsed) {
  Recent<int, std::string> recent(2);
  recent.Keep(1, "one");
  recent.Keep(2, "two");
  ASSERT_NE(recent.Find(1), nullptr);  // 2 is now the least recently used
  recent.Keep(3, "three");
  EXPECT_EQ(recent.size(), 2u);
  EXPECT_EQ(recent.Find(2), nullptr);
  ASSERT_NE(recent.Find(1), nullptr);
  EXPECT_EQ(*recent.Find(1), "one");
  recent.Keep(3, "again");
  EXPECT_EQ(*recent.Find(3), "again") << "keeping a key again replaces its value";
  EXPECT_EQ(recent.size(), 2u);
  recent.Clear();
  EXPECT_EQ(recent.Find(1), nullptr);
}

TEST(RecentValues, WeighedValuesAreKeptUpToTheirCapacityAndTheLatestAlways) {
  Recent<int, std::string> recent(10, [](const std::string& s) { return s.size(); });
  const struct {
    int key;
    const char* value;
    size_t size, weight;  // kept after it
  } steps[] = {
      {1, "aaaa", 1, 4},           // one
      {2, "bbbb", 2, 8},           // two
      {3, "cc", 3, 10},            // just at the capacity
      {4, "d", 3, 7},              // 1 goes
      {2, "bbbbbbb", 3, 10},       // 2 again, heavier
      {5, "eeeeeeeeeeee", 1, 12},  // over the capacity alone: kept, the others go
  };
  for (const auto& step : steps) {
    recent.Keep(step.key, step.value);
    EXPECT_EQ(recent.size(), step.size) << step.key;
    EXPECT_EQ(recent.weight(), step.weight) << step.key;
    EXPECT_NE(recent.Find(step.key), nullptr) << step.key;
  }
}

}  // namespace
