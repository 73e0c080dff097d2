#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/FontNames.h"
#include "engine/sdl/Fonts.h"

namespace {

using engine::sdl::FaceFamilies;
using engine::sdl::FontFiles;
using engine::sdl::Fonts;

// Three faces of the Noto Sans CJK collections under ids of their own.
const std::vector<engine::Typeface> kFaces = {{"jp_font", "Noto Sans CJK JP", "jp"},
                                              {"ch_font", "Noto Sans CJK SC", "ch"},
                                              {"ch_font2", "Noto Sans CJK TC", "ch2"}};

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

TEST_F(FontFaces, TypefacesResolveByFamilyName) {
  const FontFiles files;
  Fonts fonts(files, kFaces);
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

// An id outside the typefaces draws with the first; without typefaces every id draws with the first face.
TEST_F(FontFaces, UnknownIdsDrawWithTheDefault) {
  const FontFiles files;
  Fonts fonts(files, kFaces);
  EXPECT_EQ(fonts.Get("comic", false, 30), fonts.Get("jp_font", false, 30));
  EXPECT_EQ(fonts.Get("", false, 30), fonts.Get("jp_font", false, 30));
  EXPECT_NE(fonts.Get("ch_font", false, 30), fonts.Get("jp_font", false, 30));
  EXPECT_EQ(fonts.openFaces(), 2u);

  Fonts bare(files);
  EXPECT_EQ(bare.FaceIndex("", false), 0);
  TTF_Font* first = bare.Get("ch_font", false, 30);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TTF_FontFaceFamilyName(first), FamilyAt(files.regular, 0));
  EXPECT_EQ(bare.Get("jp_font", false, 30), first);
}

TEST_F(FontFaces, OpenedSizesDrawText) {
  Fonts fonts(FontFiles{}, kFaces);
  TTF_Font* font = fonts.Get("ch_font", false, 36);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(fonts.Get("ch_font", false, 36), font) << "cached";
  int w = 0, h = 0;
  ASSERT_EQ(TTF_SizeUTF8(font, "燃放烟火", &w, &h), 0);
  EXPECT_GT(w, 4 * 30);
  EXPECT_NE(fonts.Get("ch_font", true, 36), font) << "bold is its own face";
}

TEST_F(FontFaces, NameTablesGiveTheFamiliesFreeTypeGives) {
  const FontFiles files;
  for (const auto& file : {files.regular, files.bold}) {
    const std::vector<std::string> families = FaceFamilies(file);
    TTF_Font* first = TTF_OpenFontIndex(file.c_str(), 12, 0);
    ASSERT_NE(first, nullptr) << file;
    ASSERT_EQ(static_cast<long>(families.size()), TTF_FontFaces(first)) << file;
    TTF_CloseFont(first);
    for (size_t i = 0; i < families.size(); ++i)
      EXPECT_EQ(families[i], FamilyAt(file, static_cast<long>(i))) << file << " face " << i;
  }
  EXPECT_TRUE(FaceFamilies("/nonexistent/font.ttc").empty());
  EXPECT_TRUE(FaceFamilies("/etc/hostname").empty()) << "not a font";
}

// What a face at one size measures and draws, to compare a resized shared face with a freshly opened one.
struct Glyphs {
  int ascent, descent, lineSkip, height, width;
  std::vector<uint8_t> pixels;
  bool operator==(const Glyphs&) const = default;
};

Glyphs Measure(TTF_Font* font) {
  const char* text = "ほしまど StarWindow 烟花質量 100点";
  Glyphs g{TTF_FontAscent(font), TTF_FontDescent(font), TTF_FontLineSkip(font), TTF_FontHeight(font), 0, {}};
  int h = 0;
  TTF_SizeUTF8(font, text, &g.width, &h);
  if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255})) {
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      g.pixels.insert(g.pixels.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
  }
  return g;
}

TEST_F(FontFaces, OneFacePerFontSizedForEachUseDrawsLikeAFreshOpen) {
  const FontFiles files;
  Fonts fonts(files, kFaces);
  const int sizes[] = {28, 100, 36, 150, 28};  // back and forth, so a resized face must drop its old glyphs
  for (const char* id : {"jp_font", "ch_font2"})
    for (bool bold : {false, true})
      for (int size : sizes) {
        TTF_Font* shared = fonts.Get(id, bold, size);
        ASSERT_NE(shared, nullptr);
        const Glyphs got = Measure(shared);
        TTF_Font* fresh =
            TTF_OpenFontIndex((bold ? files.bold : files.regular).c_str(), size, *fonts.FaceIndex(id, bold));
        ASSERT_NE(fresh, nullptr);
        TTF_SetFontHinting(fresh, TTF_HINTING_LIGHT);
        EXPECT_TRUE(got == Measure(fresh)) << id << (bold ? " bold " : " ") << size;
        TTF_CloseFont(fresh);
      }
  EXPECT_EQ(fonts.openFaces(), 4u) << "one face per font and weight, whatever the sizes";
}

TEST_F(FontFaces, InlineTagsNameTypefacesByTagOrId) {
  const Fonts fonts(FontFiles{}, kFaces);
  EXPECT_EQ(fonts.Resolve("jp_font", ""), "jp_font");
  EXPECT_EQ(fonts.Resolve("jp_font", "ch"), "ch_font");
  EXPECT_EQ(fonts.Resolve("jp_font", "ch2"), "ch_font2");
  EXPECT_EQ(fonts.Resolve("ch_font", "ch_font2"), "ch_font2");
  EXPECT_EQ(fonts.Resolve("ch_font", "comic"), "ch_font") << "an unknown tag font keeps the label's";
  EXPECT_EQ(Fonts(FontFiles{}).Resolve("jp_font", "ch"), "jp_font") << "no typefaces, no tags";
}

}  // namespace

namespace {

// A character that the fonts lack is noted once, whatever text holds it, until other fonts are in use.
TEST_F(FontFaces, ACharacterTheFontLacksIsNotedOnceUntilOtherFontsAreUsed) {
  const FontFiles files;
  Fonts fonts(files, kFaces);
  int missing = 0;
  fonts.OnMissingCharacter([&] { ++missing; });
  TTF_Font* font = fonts.Get("ch_font", false, 30);
  ASSERT_NE(font, nullptr);
  const struct {
    const char* text;
    int noted;
  } cases[] = {
      {"星窗 StarWindow", 0}, {"ほしまど\n花火", 0}, {"\xF0\x9F\x98\x80 smile", 1}, {"\xF0\x9F\x8E\x86", 1},
  };
  for (const auto& c : cases) {
    fonts.NoteMissing(font, c.text);
    EXPECT_EQ(missing, c.noted) << c.text;
  }
  fonts.Use(files);
  fonts.NoteMissing(fonts.Get("ch_font", false, 30), "\xF0\x9F\x8E\x86");
  EXPECT_EQ(missing, 2) << "noted again with the new fonts";
}

}  // namespace
