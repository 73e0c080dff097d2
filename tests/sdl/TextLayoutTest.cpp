#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/TextLayout.h"
#include "textrules/Utf8.h"

namespace {

using engine::sdl::FontMetrics;
using engine::sdl::LayOut;
using engine::sdl::LayoutRun;
using engine::sdl::TextBlock;

// Font 0: 10 px per Latin character, 20 per CJK one, line 12 px. Font 1 is twice as large.
class FixedMeasure : public engine::sdl::TextMeasure {
 public:
  FontMetrics Metrics(int font) override {
    const float k = font == 1 ? 2.0f : 1.0f;
    return {8 * k, 2 * k, 12 * k};
  }
  float Width(int font, std::string_view utf8) override {
    float w = 0;
    // Decoding first makes the loop count characters, not bytes: "あa" is 20 + 10 = 30 px although
    // it takes four bytes.
    for (char32_t c : textrules::DecodeUtf8(utf8)) w += c < 0x2e80 ? 10 : 20;
    return w * (font == 1 ? 2 : 1);
  }
};

std::vector<std::string> Lines(const TextBlock& block) {
  std::vector<std::string> out;
  for (const auto& line : block.lines) {
    std::string text;
    for (const auto& piece : line.pieces) text += piece.text;
    out.push_back(text);
  }
  return out;
}

struct WrapCase {
  const char* name;
  std::string text;
  float wrap;
  std::vector<std::string> lines;
};

class Wrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksLines) {
  const WrapCase& c = GetParam();
  FixedMeasure m;
  EXPECT_EQ(Lines(LayOut({{LayoutRun{c.text, 0, {}, false}}}, 0, c.wrap, 1, m)), c.lines);
}

// At 75 px "aaa bbb" takes 70 and fits, while " ccc" would reach 110. In the closing mark case
// "あい" fills 40 px exactly, but "。" may not open a line, so "い" moves down with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    testing::Values(WrapCase{"no_wrap", "aaa bbb ccc", 0, {"aaa bbb ccc"}},
                    WrapCase{"fits", "aaa bbb", 70, {"aaa bbb"}},
                    WrapCase{"at_spaces", "aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
                    WrapCase{"spaces_at_the_break_go", "aaa   bbb", 50, {"aaa", "bbb"}},
                    WrapCase{"long_word_stays_whole", "abcdefghij", 35, {"abcdefghij"}},
                    WrapCase{"long_word_on_a_line_of_its_own", "ab abcdefghij cd", 35, {"ab", "abcdefghij", "cd"}},
                    WrapCase{"between_cjk_characters", "あいうえお", 50, {"あい", "うえ", "お"}},
                    WrapCase{"closing_mark_stays_with_its_word", "あい。う", 40, {"あ", "い。", "う"}},
                    WrapCase{"opening_bracket_stays_with_the_next", "あ「い」", 60, {"あ", "「い」"}},
                    WrapCase{"latin_inside_cjk", "火薬abcを", 60, {"火薬", "abcを"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayOut, PlacesRunsOfDifferentFontsOnOneBaseline) {
  FixedMeasure m;
  const TextBlock block = LayOut({{LayoutRun{"ab", 0, {}, false}, LayoutRun{"cd", 1, {}, true}}}, 0, 0, 1, m);
  ASSERT_EQ(block.lines.size(), 1u);
  const auto& line = block.lines[0];
  ASSERT_EQ(line.pieces.size(), 2u);
  EXPECT_EQ(line.pieces[0].x, 0);
  EXPECT_EQ(line.pieces[1].x, 20);
  EXPECT_TRUE(line.pieces[1].underline);
  // Two characters of 10 px, then two of 20 px: 20 + 40.
  EXPECT_EQ(line.width, 60);
  EXPECT_EQ(line.baseline, 16) << "the larger font's ascent";
  EXPECT_EQ(line.height, 24);
  EXPECT_EQ(block.width, 60);
  EXPECT_EQ(block.height, 24);
}

TEST(LayOut, EmptyLinesTakeTheBaseFontAndSpacingSpreadsLines) {
  FixedMeasure m;
  const TextBlock block = LayOut({{LayoutRun{"a", 0, {}, false}}, {}, {LayoutRun{"b", 0, {}, false}}}, 1, 0, 1.5f, m);
  ASSERT_EQ(block.lines.size(), 3u);
  EXPECT_EQ(block.lines[1].height, 24) << "an empty line is as tall as the base font";
  // Spacing multiplies each line's own height on the way to the next top: 12 * 1.5 = 18, then 24 *
  // 1.5 = 36. The last line adds its plain 12, so the block ends at 66.
  EXPECT_EQ(block.lines[1].top, 18);
  EXPECT_EQ(block.lines[2].top, 18 + 36);
  EXPECT_EQ(block.height, 18 + 36 + 12);
}

TEST(LayOut, WrappedLinesKeepTheirRuns) {
  FixedMeasure m;
  const TextBlock block = LayOut(
      {{LayoutRun{"aaa b", 0, {}, false}, LayoutRun{"bb ccc", 0, engine::Color::Hex(0xff0000), false}}}, 0, 75, 1, m);
  // The word "bbb" is split between two runs, yet the seam is no place to break: "aaa b" ends at
  // 50 px and "bb" carries on from there to 70, inside the 75.
  EXPECT_EQ(Lines(block), (std::vector<std::string>{"aaa bbb", "ccc"}));
  ASSERT_EQ(block.lines[0].pieces.size(), 2u);
  EXPECT_EQ(block.lines[0].pieces[1].text, "bb");
  EXPECT_EQ(block.lines[0].pieces[1].x, 50);
  EXPECT_EQ(block.lines[1].pieces[0].color, engine::Color::Hex(0xff0000));
}

TEST(FitScale, ShrinksToTheWidestLineOnlyWhenItOverflows) {
  FixedMeasure m;
  struct Case {
    std::string text;
    float wrap, scale;
  };
  // The scale is the wrap width over the widest line when that line is wider: a word of 100 px in
  // 50 gives 0.5, in 40 gives 0.4. "abc de" takes 60 of 100 and stays at 1.
  for (const Case& c : {Case{"abc de", 100, 1}, Case{"abcdefghij", 50, 0.5f}, Case{"ab abcdefghij", 40, 0.4f},
                        Case{"abcdefghij", 0, 1}}) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.wrap));
    EXPECT_FLOAT_EQ(engine::sdl::FitScale(LayOut({{LayoutRun{c.text, 0, {}, false}}}, 0, c.wrap, 1, m), c.wrap),
                    c.scale);
  }
}

}  // namespace
