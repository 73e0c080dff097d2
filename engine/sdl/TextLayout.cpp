/*
 * Turns styled runs into positioned lines in two stages. LineBuilder flattens one source line into
 * characters, marks where breaks are allowed and fills visual lines word by word. LayOut then
 * regroups each line's characters into pieces of one run, measures those and stacks the lines
 * downwards. FitScale reads the finished block, so a caller can lay out again at a smaller size.
 */
#include "engine/sdl/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "textrules/Utf8.h"

namespace engine::sdl {

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\u3000'; }

bool IsCjk(char32_t c) {
  return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) ||
         (c >= 0xff00 && c <= 0xffef) || c >= 0x20000;
}

// Characters that never start a line, and ones that never end it.
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．：；！？）」』】〕〉》〙ー・…‥ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜～］｝,.!?:;)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（「『【〔〈《〘［｛([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

// The order of the tests matters: a space before the next character allows a break even ahead of
// closing punctuation, while the punctuation rules override the CJK one.
bool BreakBetween(char32_t prev, char32_t next) {
  if (IsSpace(next)) return false;  // spaces stay with the word before them
  if (IsSpace(prev)) return true;
  if (NoBreakBefore(next) || NoBreakAfter(prev)) return false;
  return IsCjk(prev) || IsCjk(next);
}

// One character of a source line and where it came from.
struct Glyph {
  char32_t ch;
  size_t run;
  bool breakBefore;
  float width = 0;
};

class LineBuilder {
 public:
  LineBuilder(const std::vector<LayoutRun>& runs, float wrap, TextMeasure& m) : runs_(runs), wrap_(wrap), m_(m) {}

  // Visual lines as ranges of glyphs.
  std::vector<std::vector<Glyph>> Build() {
    std::vector<Glyph> glyphs;
    char32_t prev = 0;
    for (size_t r = 0; r < runs_.size(); ++r)
      for (char32_t ch : textrules::DecodeUtf8(runs_[r].text)) {
        // prev carries over from run to run, so a change of style inside a word does not open a
        // break there.
        glyphs.push_back({ch, r, prev != 0 && BreakBetween(prev, ch)});
        prev = ch;
      }
    std::vector<std::vector<Glyph>> lines(1);
    // Without wrapping the glyph widths stay 0; LayOut measures whole pieces and does not read
    // them.
    if (wrap_ <= 0) {
      lines[0] = std::move(glyphs);
      return lines;
    }
    for (auto& g : glyphs) g.width = Width(g);
    float width = 0;  // of the current line, trailing spaces included
    size_t i = 0;
    while (i < glyphs.size()) {
      // The next unbreakable word and the spaces after it.
      size_t end = i + 1;
      while (end < glyphs.size() && !glyphs[end].breakBefore) ++end;
      // core leaves out trailing spaces, so they cannot force a wrap. With wrap 100 and 60 used, a
      // word of 38 plus a space of 5 fits at 98 and width becomes 103; the next word then wraps
      // and the space is trimmed.
      float core = 0, all = 0;
      for (size_t k = i; k < end; ++k) {
        all += glyphs[k].width;
        if (!IsSpace(glyphs[k].ch)) core = all;
      }
      auto& line = lines.back();
      // The empty check puts an overlong first word on the current line instead of leaving a blank
      // line above it.
      if (!line.empty() && width + core > wrap_) {
        TrimTrailingSpaces(line);
        lines.emplace_back();
        width = 0;
      }
      // A word wider than the line keeps its characters together; the caller shrinks the text to fit it.
      for (size_t k = i; k < end; ++k) lines.back().push_back(glyphs[k]);
      width += all;
      i = end;
    }
    return lines;
  }

 private:
  float Width(const Glyph& g) {
    std::string utf8;
    textrules::AppendUtf8(utf8, g.ch);
    return m_.Width(runs_[g.run].font, utf8);
  }
  static void TrimTrailingSpaces(std::vector<Glyph>& line) {
    while (!line.empty() && IsSpace(line.back().ch)) line.pop_back();
  }

  const std::vector<LayoutRun>& runs_;
  float wrap_;
  TextMeasure& m_;
};

}  // namespace

TextBlock LayOut(const std::vector<std::vector<LayoutRun>>& source, int baseFont, float wrapWidth, float lineSpacing,
                 TextMeasure& measure) {
  TextBlock block;
  const FontMetrics base = measure.Metrics(baseFont);
  float y = 0;
  for (const auto& runs : source) {
    for (const auto& glyphs : LineBuilder(runs, wrapWidth, measure).Build()) {
      LayoutLine line;
      // Starting from zero lets only the fonts on the line set its height; an empty line has none
      // and borrows the base font's.
      FontMetrics m = glyphs.empty() ? base : FontMetrics{};
      for (size_t k = 0; k < glyphs.size();) {
        const size_t run = glyphs[k].run;
        Piece piece{"", runs[run].font, runs[run].color, runs[run].underline, line.width, 0};
        for (; k < glyphs.size() && glyphs[k].run == run; ++k) textrules::AppendUtf8(piece.text, glyphs[k].ch);
        // Measured as a whole, since kerning can make it differ from the sum of the character
        // widths used for wrapping.
        piece.width = measure.Width(piece.font, piece.text);
        line.width += piece.width;
        const FontMetrics pm = measure.Metrics(piece.font);
        m.ascent = std::max(m.ascent, pm.ascent);
        m.descent = std::max(m.descent, pm.descent);
        m.lineSkip = std::max(m.lineSkip, pm.lineSkip);
        line.pieces.push_back(std::move(piece));
      }
      line.top = y;
      line.baseline = y + m.ascent;
      line.height = std::max(m.ascent + m.descent, m.lineSkip);
      // Spacing scales the step, not the line: two lines of height 28 at spacing 1.5 have tops 0
      // and 42, and the block is 70 high, with no gap after the last.
      y += line.height * lineSpacing;
      block.width = std::max(block.width, line.width);
      block.lines.push_back(std::move(line));
    }
  }
  if (!block.lines.empty()) {
    const LayoutLine& last = block.lines.back();
    block.height = last.top + last.height;
  }
  return block;
}

// For example, a widest line of 125 in a wrap width of 100 gives 0.8.
float FitScale(const TextBlock& block, float wrapWidth) {
  if (wrapWidth <= 0) return 1;
  float widest = 0;
  for (const auto& line : block.lines) widest = std::max(widest, line.width);
  return widest > wrapWidth ? wrapWidth / widest : 1;
}

}  // namespace engine::sdl
