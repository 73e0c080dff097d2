// Line layout of styled text: measures runs with whatever fonts the caller has, wraps lines at spaces and
// between CJK characters (keeping closing punctuation off the start of a line), and places the pieces. A word is
// never split: one wider than the line overflows it, and FitScale tells how far to shrink the text to fit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine::sdl {

struct FontMetrics {
  float ascent = 0, descent = 0;  // pixels above and below the baseline
  float lineSkip = 0;             // pixels from one baseline to the next
};

// What layout needs of a font, which the caller names by a small number.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual FontMetrics Metrics(int font) = 0;
  virtual float Width(int font, std::string_view utf8) = 0;
};

struct LayoutRun {
  std::string text;  // no line breaks
  int font = 0;
  Color color;
  bool underline = false;
};

struct Piece {
  std::string text;
  int font = 0;
  Color color;
  bool underline = false;
  float x = 0, width = 0;  // from the start of the line
};

struct LayoutLine {
  std::vector<Piece> pieces;
  float width = 0;
  float top = 0, baseline = 0, height = 0;  // from the top of the block
};

struct TextBlock {
  std::vector<LayoutLine> lines;
  float width = 0, height = 0;
};

// Lays out source lines (each a list of runs). wrapWidth 0 never wraps. An empty line takes the height of
// `baseFont`; lineSpacing scales the distance between lines.
TextBlock LayOut(const std::vector<std::vector<LayoutRun>>& lines, int baseFont, float wrapWidth, float lineSpacing,
                 TextMeasure& measure);

// The factor that brings the widest line within wrapWidth: 1 when every line fits or nothing wraps.
float FitScale(const TextBlock& block, float wrapWidth);

}  // namespace engine::sdl
