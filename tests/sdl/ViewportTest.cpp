/*
 * Tests the arithmetic and name lookups around the window without opening one: fitting a 16:9 view
 * into a pixel size, converting between canvas units and pixels, and turning locale and platform
 * names into the names the game uses. Most cases are rows of inputs with their exact expected
 * result. The mapping test starts from what FitView returns, so an error there shows in both.
 */
#include <gtest/gtest.h>

#include "engine/sdl/Locale.h"
#include "engine/sdl/Viewport.h"

namespace {

using engine::Vec2;
using engine::sdl::CanvasMapping;
using engine::sdl::FitView;
using engine::sdl::PixelRect;

struct FitCase {
  int w, h;
  PixelRect view;
};

class Fitting : public testing::TestWithParam<FitCase> {};

TEST_P(Fitting, LargestCentredSixteenByNine) {
  const FitCase& c = GetParam();
  EXPECT_EQ(FitView(c.w, c.h), c.view) << c.w << "x" << c.h;
}

// For 1000 by 720 the height is 1000 * 9 / 16 = 562.5, rounded to 563; of the 157 rows left over,
// 78 go above the view. A side of 0 gives an all-zero view.
INSTANTIATE_TEST_SUITE_P(Windows, Fitting,
                         testing::Values(FitCase{1280, 720, {0, 0, 1280, 720}},      // exact
                                         FitCase{2560, 1440, {0, 0, 2560, 1440}},    // high DPI
                                         FitCase{1000, 720, {0, 78, 1000, 563}},     // letterbox
                                         FitCase{1600, 720, {160, 0, 1280, 720}},    // pillarbox
                                         FitCase{2560, 1080, {320, 0, 1920, 1080}},  // ultra-wide
                                         FitCase{0, 720, {0, 0, 0, 0}}));            // minimised

TEST(CanvasMapping, CentreCornersAndBack) {
  const CanvasMapping map(FitView(1600, 720));
  EXPECT_FLOAT_EQ(map.scale(), 1280.0f / 1920.0f);
  // The canvas has its origin in the centre and y pointing up, pixels start at the top left with y
  // down. The view begins at x 160, so canvas x -960 lands on 160 and x 0 on 160 + 960 * 2 / 3 =
  // 800.
  EXPECT_EQ(map.ToPixels({0, 0}), (Vec2{800, 360}));
  EXPECT_EQ(map.ToPixels({-960, 540}), (Vec2{160, 0})) << "top left of the canvas";
  EXPECT_EQ(map.ToPixels({960, -540}), (Vec2{1440, 720})) << "bottom right";
  EXPECT_EQ(map.ToCanvas({800, 360}), (Vec2{0, 0}));
  EXPECT_EQ(map.ToCanvas({160, 0}), (Vec2{-960, 540}));
  EXPECT_LT(map.ToCanvas({100, 10}).x, -960) << "a point on the bar lies outside the canvas";
}

struct LanguageCase {
  const char* language;
  const char* country;
  const char* name;
};

class Languages : public testing::TestWithParam<LanguageCase> {};

TEST_P(Languages, Name) {
  const LanguageCase& c = GetParam();
  EXPECT_EQ(engine::sdl::LanguageName(c.language, c.country), c.name) << c.language << "_" << c.country;
}

// For Chinese the script in the language tag or the country decides between simplified and
// traditional, and with neither the plain name stays. Letter case does not matter, and "C" counts
// as no language.
INSTANTIATE_TEST_SUITE_P(
    Locales, Languages,
    testing::Values(LanguageCase{"ja", "JP", "Japanese"}, LanguageCase{"en", "US", "English"},
                    LanguageCase{"en", "", "English"}, LanguageCase{"zh", "CN", "ChineseSimplified"},
                    LanguageCase{"zh", "SG", "ChineseSimplified"}, LanguageCase{"zh", "TW", "ChineseTraditional"},
                    LanguageCase{"zh", "HK", "ChineseTraditional"}, LanguageCase{"zh-Hant", "", "ChineseTraditional"},
                    LanguageCase{"zh-Hans", "", "ChineseSimplified"}, LanguageCase{"zh", "", "Chinese"},
                    LanguageCase{"ZH", "tw", "ChineseTraditional"}, LanguageCase{"ko", "KR", "Korean"},
                    LanguageCase{"pt", "BR", "Portuguese"}, LanguageCase{"nb", "NO", "Norwegian"},
                    LanguageCase{"C", "", "Unknown"}, LanguageCase{"", "", "Unknown"}));

TEST(PlatformName, SdlNamesAsTheGameKnowsThem) {
  EXPECT_EQ(engine::sdl::PlatformName("Mac OS X"), "macOS");
  EXPECT_EQ(engine::sdl::PlatformName("Linux"), "Linux");
  EXPECT_EQ(engine::sdl::PlatformName("Windows"), "Windows");
}

}  // namespace
