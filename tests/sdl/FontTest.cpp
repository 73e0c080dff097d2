#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/sdl/Fonts.h"

namespace {

using engine::sdl::FontFiles;
using engine::sdl::Fonts;

class FontFaces : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }
};

// Opens the face by the index the fonts found and reads its family back.
std::string FamilyAt(const std::filesystem::path& file, long index) {
  TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 12, index);
  if (!font) return "";
  std::string family = TTF_FontFaceFamilyName(font);
  TTF_CloseFont(font);
  return family;
}

TEST_F(FontFaces, TheThreeGameFontsResolveByFamilyName) {
  const FontFiles files;
  Fonts fonts(files);
  const struct {
    const char* id;
    const char* family;
  } expected[] = {{"jp_font", "Noto Sans CJK JP"}, {"ch_font", "Noto Sans CJK SC"}, {"ch_font2", "Noto Sans CJK TC"}};
  for (const auto& e : expected)
    for (bool bold : {false, true}) {
      const auto index = fonts.FaceIndex(e.id, bold);
      ASSERT_TRUE(index.has_value()) << e.id << (bold ? " bold" : "");
      EXPECT_EQ(FamilyAt(bold ? files.bold : files.regular, *index), e.family) << e.id << (bold ? " bold" : "");
    }
  EXPECT_NE(fonts.FaceIndex("jp_font", false), fonts.FaceIndex("ch_font", false));
  EXPECT_NE(fonts.FaceIndex("ch_font", false), fonts.FaceIndex("ch_font2", false));
}

TEST_F(FontFaces, OpenedSizesDrawText) {
  Fonts fonts;
  TTF_Font* font = fonts.Get("ch_font", false, 36);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(fonts.Get("ch_font", false, 36), font) << "cached";
  int w = 0, h = 0;
  ASSERT_EQ(TTF_SizeUTF8(font, "燃放烟火", &w, &h), 0);
  EXPECT_GT(w, 4 * 30);
  EXPECT_NE(fonts.Get("ch_font", true, 36), font) << "bold is its own face";
}

TEST(FontNames, InlineTagsNameTheChineseFonts) {
  EXPECT_EQ(Fonts::Resolve("jp_font", ""), "jp_font");
  EXPECT_EQ(Fonts::Resolve("jp_font", "ch"), "ch_font");
  EXPECT_EQ(Fonts::Resolve("jp_font", "ch2"), "ch_font2");
  EXPECT_EQ(Fonts::Resolve("ch_font", "ch_font2"), "ch_font2");
  EXPECT_EQ(Fonts::Resolve("ch_font", "comic"), "ch_font") << "an unknown tag font keeps the label's";
}

}  // namespace
