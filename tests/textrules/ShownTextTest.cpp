/*
 * Feeds tables of UTF-8 strings and code points to the text rules: what may be stored or shown,
 * which characters are hidden or can be drawn, and how text is cut, marked and trimmed. The rules
 * are asked separately because their answers differ: the zero-width joiner passes as showable but
 * not as drawable. The tests share only constant tables, so their order does not matter.
 */
#include "textrules/ShownText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct Case {
  const char* name;
  std::string text;
  bool storable, showable;
};

// Showable is the narrower answer: a tab may be stored but not shown, while a NUL or a malformed
// byte fails both. The NUL row gives its length, as the string would otherwise end after the "a".
const Case kCases[] = {
    {"plain", "Hoshi 星窓", true, true},
    {"empty", "", true, true},
    {"nul", std::string("a\0b", 3), false, false},
    {"tab", "a\tb", true, false},
    {"line_feed", "a\nb", true, false},
    {"del", "a\x7f", true, false},
    {"c1_control", "a\xc2\x85", true, false},
    {"line_separator", "a\xe2\x80\xa8", true, false},
    {"right_to_left_override", "abc\xe2\x80\xae", true, false},
    {"first_isolate", "\xe2\x81\xa8x", true, false},
    {"zero_width_joiner_is_shown", "a\xe2\x80\x8d", true, true},
    {"malformed", "a\xff", false, false},
};

class ShownTextCases : public testing::TestWithParam<Case> {};

TEST_P(ShownTextCases, StorableAndShowable) {
  const Case& c = GetParam();
  EXPECT_EQ(textrules::IsStorableText(c.text), c.storable);
  EXPECT_EQ(textrules::IsShowableText(c.text), c.showable);
}

INSTANTIATE_TEST_SUITE_P(ShownText, ShownTextCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ShownText, HiddenCharactersAtTheEdgesOfTheirRanges) {
  // The ranges are tested at their ends and just outside them: 0x1f is hidden and 0x20 is not,
  // 0x2065 is not and 0x2066 is.
  for (char32_t cp : {0x00, 0x1f, 0x7f, 0x9f, 0x2028, 0x2029, 0x202a, 0x202e, 0x2066, 0x2069})
    EXPECT_TRUE(textrules::IsHiddenCharacter(cp)) << std::hex << static_cast<uint32_t>(cp);
  for (char32_t cp : {0x20, 0x7e, 0xa0, 0x2027, 0x202f, 0x2065, 0x206a, 0x3000})
    EXPECT_FALSE(textrules::IsHiddenCharacter(cp)) << std::hex << static_cast<uint32_t>(cp);
}

}  // namespace

namespace {

TEST(DrawableCharacters, TheBundledFacesScriptsYesEmojiAndRightToLeftScriptsNo) {
  for (char32_t drawn : {U'A', U'~', U'é', U'Ω', U'Ж', U'…', U'★', U'♪', U'あ', U'ア', U'ー', U'星', U'한', U'！', U'〓'})
    EXPECT_TRUE(textrules::IsDrawableCharacter(drawn)) << static_cast<std::uint32_t>(drawn);
  for (char32_t refused : {U'\n', U'\x7f', U'\u200d', U'\u202e', U'\u05d0', U'\u0627', U'\U0001F600', U'\U0001F386',
                           U'\uFFFD', U'\U00020000'})
    EXPECT_FALSE(textrules::IsDrawableCharacter(refused)) << static_cast<std::uint32_t>(refused);
}

TEST(ShownFromOthers, CutsToTheLimitAndMarksWhatCannotBeDrawn) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::string shown;
  };
  // The limit counts characters, not bytes: four Hebrew letters take eight bytes yet fit a limit
  // of 7, each becoming one question mark. The "b" is a literal of its own because the hex escape
  // before it would otherwise take it as a digit.
  const Case cases[] = {
      {"Akari", 12, "Akari"},
      {"あかりとほしまど花火大会です", 12, "あかりとほしまど花火大会"},
      {"hi\xF0\x9F\x98\x80!", 12, "hi?!"},
      {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", 7, "????"},
      {"a\xff" "b", 7, "a?b"},
      {std::string(10000, 'x'), 20, std::string(20, 'x')},
      {"", 7, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(textrules::ShownFromOthers(c.text, c.limit), c.shown) << c.text.substr(0, 40);
}


TEST(TrimSpaces, DropsSpacesAtEitherEndAndKeepsThemInside) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"  hana ", "hana"},
      {"\u3000花火\u3000", "花火"},        // ideographic spaces
      {"\u00a0a b\u00a0", "a b"},          // no-break spaces; the inner space stays
      {" \t\n", ""},
      {"", ""},
      {"\u200b\ufeffx\u2003", "x"},        // zero-width and em spaces
      {"no trim", "no trim"},
  };
  for (const auto& c : cases) EXPECT_EQ(textrules::TrimSpaces(c.typed), c.kept) << c.typed;
}

}  // namespace
