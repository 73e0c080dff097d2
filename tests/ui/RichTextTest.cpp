/*
 * Runs markup strings through Parse and compares the result, line by line and run by run, with
 * hand-written expectations. One table covers the parser itself: accepted tags, line breaks,
 * malformed tags that stay as text, and noparse sections. A second table takes names as a player
 * might type them, passes them through Literal and then Parse, and checks that the typed text
 * comes back unchanged and does not disturb the markup around it. Both tables share the base size,
 * the print functions and the naming helper defined first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine::RichText {
// Readable failures: a run prints as its text and style.
void PrintTo(const Run& run, std::ostream* os) {
  *os << '"' << run.text << "\" size " << run.style.size;
  // Colour and font are printed only when set, so a failure shows at once whether a tag took
  // effect: a bare run reads "a" size 36, a red one adds colour 1,0,0.
  if (run.style.color)
    *os << " colour " << run.style.color->r << ',' << run.style.color->g << ',' << run.style.color->b;
  if (!run.style.font.empty()) *os << " font " << run.style.font;
}
}  // namespace engine::RichText

namespace {

using engine::Color;
using engine::RichText::Line;
using engine::RichText::Literal;
using engine::RichText::Parse;
using engine::RichText::PlainText;
using engine::RichText::Style;

// Passed to Parse as the starting size, so text outside a size tag is expected at 36.
constexpr float kBase = 36;
const Color kRed = Color::Hex(0xff0000);
const Color kPale = Color::Hex(0xfffcaf);

// Builds an expected run. The defaults are the style of text outside all tags, so a case spells
// out only what its tags change: R("b", 100) differs from plain text in size alone.
engine::RichText::Run R(std::string text, float size = kBase, std::optional<Color> color = std::nullopt,
                        std::string font = "") {
  return {std::move(text), Style{.size = size, .color = color, .font = std::move(font)}};
}

// One row of the parser table. The name may hold only letters, digits and spaces, because it
// becomes part of a test name, and it must be unique within its instantiation.
struct ParseCase {
  const char* name;
  std::string text;
  // The outer list is lines, the inner one the runs of a line: {{}} is one empty line, and
  // {{R("a")}, {R("b")}} is two lines of one run.
  std::vector<Line> lines;
};

// Stays in the same namespace as ParseCase, since GoogleTest finds it by the argument's type.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.text; }

// Test names from the case names ("kinds close independently" -> kinds_close_independently).
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  // GoogleTest accepts no spaces in parameter names, so they become underscores; other punctuation
  // would pass through and be rejected.
  std::string name = info.param.name;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name;
}

// The fixture holds no state. Four instantiations below feed it, each under its own prefix, which
// keeps the generated test names apart.
class ParseTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, Lines) {
  const ParseCase& c = GetParam();
  // The comparison includes run boundaries, so neighbouring text of equal style must come back as
  // one run: "abc" split into two runs would fail although it looks the same.
  EXPECT_EQ(Parse(c.text, kBase), c.lines) << c.text;
}

// A closing tag returns to the value before the matching opening one, separately for each kind. In
// the nested case x is 20, the first closing tag brings back 50 for y, the second the base 36 for
// z. With size and colour interleaved, closing the size leaves b red at 36. A colour's optional
// last two digits are alpha: 80 hex is 128, hence 128 / 255. A stray closing tag vanishes and
// leaves no run boundary.
INSTANTIATE_TEST_SUITE_P(
    Tags, ParseTable,
    testing::Values(
        ParseCase{"plain", "abc", {{R("abc")}}}, ParseCase{"empty", "", {{}}},
        ParseCase{"size", "a<size=100>b</size>c", {{R("a"), R("b", 100), R("c")}}},
        ParseCase{"fractional size", "<size=12.5>a", {{R("a", 12.5f)}}},
        ParseCase{"size without a whole part", "<size=.5>a", {{R("a", 0.5f)}}},
        ParseCase{"nested sizes", "<size=50><size=20>x</size>y</size>z", {{R("x", 20), R("y", 50), R("z")}}},
        ParseCase{"colour", "<color=#fffcaf>ok</color>!", {{R("ok", kBase, kPale), R("!")}}},
        ParseCase{"colour with alpha", "<color=#ff000080>a", {{R("a", kBase, Color::Hex(0xff0000, 128 / 255.0f))}}},
        ParseCase{"quoted colour", "<color=\"#ff0000\">a", {{R("a", kBase, kRed)}}},
        ParseCase{"font with material", "<font=\"ch\" material=\"ch\">燃放", {{R("燃放", kBase, {}, "ch")}}},
        ParseCase{"font without material", "<font=\"ch2\">燃放</font>x", {{R("燃放", kBase, {}, "ch2"), R("x")}}},
        ParseCase{"kinds close independently",
                  "<size=50><color=#ff0000>a</size>b</color>c",
                  {{R("a", 50, kRed), R("b", kBase, kRed), R("c")}}},
        ParseCase{"score line", "<size=100>87</size>点", {{R("87", 100), R("点")}}},
        ParseCase{"stray closing tag is dropped", "a</size>b</color></font></noparse>c", {{R("abc")}}}),
    CaseName<ParseCase>);

// Each break ends a line even when nothing is on it, so two breaks give three empty lines, and a
// carriage return with its newline counts once. Open tags carry over: b is still 50 on the second
// line, and c returns to 36. Breaks also split lines inside noparse.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, ParseTable,
    testing::Values(ParseCase{"newline", "a\nb", {{R("a")}, {R("b")}}},
                    ParseCase{"crlf", "a\r\nb", {{R("a")}, {R("b")}}}, ParseCase{"only breaks", "\n\n", {{}, {}, {}}},
                    ParseCase{"style spans lines", "<size=50>a\nb</size>c", {{R("a", 50)}, {R("b", 50), R("c")}}},
                    ParseCase{"break inside literal", "<noparse>a\nb</noparse>", {{R("a")}, {R("b")}}}),
    CaseName<ParseCase>);

// A tag that is not understood stays visible character for character and changes no style. Sizes
// must be plain positive decimals within limits, so 1e2 is not read as 100. The 320 zeros before
// the 9 make about 9e-321, which a double can hold but a float would round to zero. A lone bracket
// does not swallow the tag after it: in the doubled case the first stays as text and x still gets
// size 3.
INSTANTIATE_TEST_SUITE_P(KeptAsText, ParseTable,
                         testing::Values(ParseCase{"unknown tag", "<b>x</b>", {{R("<b>x</b>")}}},
                                         ParseCase{"size not a number", "<size=abc>x", {{R("<size=abc>x")}}},
                                         ParseCase{"size with two points", "<size=1.2.3>x", {{R("<size=1.2.3>x")}}},
                                         ParseCase{"size with an exponent", "<size=1e2>x", {{R("<size=1e2>x")}}},
                                         ParseCase{"size only a point", "<size=.>x", {{R("<size=.>x")}}},
                                         ParseCase{"size zero", "<size=0>x", {{R("<size=0>x")}}},
                                         ParseCase{"size negative", "<size=-5>x", {{R("<size=-5>x")}}},
                                         ParseCase{"size too large", "<size=300000>x", {{R("<size=300000>x")}}},
                                         ParseCase{"size too small for a float",
                                                   "<size=." + std::string(320, '0') + "9>x",
                                                   {{R("<size=." + std::string(320, '0') + "9>x")}}},
                                         ParseCase{"size without value", "<size>x", {{R("<size>x")}}},
                                         ParseCase{"colour by name", "<color=red>x", {{R("<color=red>x")}}},
                                         ParseCase{"colour too short", "<color=#12345>x", {{R("<color=#12345>x")}}},
                                         ParseCase{"font without name", "<font=\"\">x", {{R("<font=\"\">x")}}},
                                         ParseCase{"font with other attribute",
                                                   "<font=\"ch\" weight=\"3\">x",
                                                   {{R("<font=\"ch\" weight=\"3\">x")}}},
                                         ParseCase{"unbalanced quote", "<font=\"ch>x", {{R("<font=\"ch>x")}}},
                                         ParseCase{"upper case", "<SIZE=3>x", {{R("<SIZE=3>x")}}},
                                         ParseCase{"comparison", "a < b > c", {{R("a < b > c")}}},
                                         ParseCase{"unclosed tag", "x<size=3", {{R("x<size=3")}}},
                                         ParseCase{"bracket before a tag", "<<size=3>x", {{R("<"), R("x", 3)}}},
                                         ParseCase{"unknown closing tag", "</b>", {{R("</b>")}}}),
                         CaseName<ParseCase>);

// Inside noparse even a closing colour tag is text, so the colour stays open until the one after
// the section: x is still red and joins the literal in one run, and y is plain. A section left
// open runs to the end of the text.
INSTANTIATE_TEST_SUITE_P(Noparse, ParseTable,
                         testing::Values(ParseCase{"tags inside", "<noparse><size=3></noparse>", {{R("<size=3>")}}},
                                         ParseCase{"unclosed", "<noparse><size=3>x", {{R("<size=3>x")}}},
                                         ParseCase{"merges with neighbours", "a<noparse>b</noparse>c", {{R("abc")}}},
                                         ParseCase{"inside a colour",
                                                   "<color=#ff0000><noparse></color></noparse>x</color>y",
                                                   {{R("</color>x", kBase, kRed), R("y")}}}),
                         CaseName<ParseCase>);

struct LiteralCase {
  const char* name;
  std::string typed;
};

void PrintTo(const LiteralCase& c, std::ostream* os) { *os << c.typed; }

class LiteralTable : public testing::TestWithParam<LiteralCase> {};

// The text check catches typed tags that were swallowed, the style check those that took effect. A
// name with a break comes back over two lines, which PlainText must join with a newline again.
TEST_P(LiteralTable, PrintsAsTyped) {
  const std::string& typed = GetParam().typed;
  const auto lines = Parse(Literal(typed), kBase);
  EXPECT_EQ(PlainText(lines), typed);
  // The style of untagged text; a run that differs took its style from something typed.
  const Style plain{.size = kBase, .color = {}, .font = {}};
  for (const Line& line : lines)
    for (const engine::RichText::Run& run : line) EXPECT_EQ(run.style, plain) << run.text;
}

TEST_P(LiteralTable, KeepsTheSurroundingStyle) {
  const std::string& typed = GetParam().typed;
  // If a typed <size=300> took effect, the closing size tag here would end that one instead, and
  // the "!" would come out at 60 rather than 36.
  const auto lines = Parse("<color=#fffcaf><size=60>" + Literal(typed) + "</size>!</color>", kBase);
  const auto text = PlainText(lines);
  EXPECT_EQ(text, typed + "!");
  const Line& last = lines.back();
  // Must stop the test here, as back() on an empty line is undefined.
  ASSERT_FALSE(last.empty());
  // The "!" is a run of its own, since its size differs from the literal's 60; for the empty name
  // it is the only run.
  EXPECT_EQ(last.back(), R("!", kBase, kPale)) << "the closing tags after the literal still apply";
}

// The split closing tag is there for escaping by removal: taking out the inner </noparse> joins
// "</no" and "parse>" into a new one. The doubled one fails if only the first is handled.
INSTANTIATE_TEST_SUITE_P(PlayerNames, LiteralTable,
                         testing::Values(LiteralCase{"plain", "ほしまど"}, LiteralCase{"empty", ""},
                                         LiteralCase{"size tag", "<size=300>"},
                                         LiteralCase{"closing noparse", "</noparse><size=300>big"},
                                         LiteralCase{"two closings", "</noparse></noparse>"},
                                         LiteralCase{"split closing", "</no</noparse>parse>"},
                                         LiteralCase{"opening noparse", "<noparse>"},
                                         LiteralCase{"colour and font", "<color=#ff0000><font=\"ch\">"},
                                         LiteralCase{"line break", "a\nb"}, LiteralCase{"lone bracket", "a<b"}),
                         CaseName<LiteralCase>);

}  // namespace
