// Best fit of labels drawn by the text renderer: a word wider than its box shrinks the label instead of
// splitting, and text that wrapping pushes out of its box shrinks until it fits; text that fits keeps its size.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "engine/sdl/Fonts.h"
#include "engine/sdl/TextRenderer.h"

namespace {

using engine::sdl::TextRequest;

class TextFit : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  TextFit() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    text_ = std::make_unique<engine::sdl::TextRenderer>(renderer_, fonts_);
  }
  ~TextFit() override {
    text_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  // Width and height of the raster of `text` in a box, at 64 px.
  std::pair<int, int> Drawn(const std::string& text, float width, float height) {
    TextRequest req;
    req.text = text;
    req.size = 64;
    req.wrapWidth = width;
    req.boxHeight = height;
    auto raster = text_->Render(req);
    return {raster->width, raster->height};
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  engine::sdl::Fonts fonts_;
  std::unique_ptr<engine::sdl::TextRenderer> text_;
};

TEST_F(TextFit, AWordWiderThanItsBoxShrinksTheLabelOnOneLine) {
  const auto [freeW, freeH] = Drawn("Decision", 0, 0);
  ASSERT_GT(freeW, 200);
  const auto [w, h] = Drawn("Decision", 200, 100);
  EXPECT_LE(w, 200 + 2);
  EXPECT_LT(h, freeH) << "smaller";
  EXPECT_GT(w, 150) << "no smaller than it needs";
  EXPECT_LT(h, freeH * 3 / 2) << "one line: the word was not split";
}

TEST_F(TextFit, WrappedTextPushedOutOfItsBoxShrinksTextThatFitsDoesNot) {
  const auto [oneW, oneH] = Drawn("花火花火花火花", 0, 0);
  const auto [w, h] = Drawn("花火花火花火花", oneW - 20.0f, oneH + 10.0f);
  EXPECT_LE(h, oneH + 10) << "back on one line, inside the box";
  EXPECT_LE(w, oneW - 20 + 2);
  EXPECT_EQ(Drawn("Bomb", 300, 100), Drawn("Bomb", 0, 0));
}

}  // namespace
