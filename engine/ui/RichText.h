// The rich-text model of labels: <size=N>, <color=#rrggbb>, <font="ch" material="ch">, their closing tags,
// <noparse> for literal text, and line breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

namespace RichText {

// How a stretch of text is drawn.
struct Style {
  float size = 36;             // reference-canvas pixels
  std::optional<Color> color;  // none: the label's own colour
  std::string font;            // the font named by a tag ("ch", "ch2"); empty: the label's own font
  friend bool operator==(const Style&, const Style&) = default;
};

struct Run {
  std::string text;  // UTF-8, never holds a line break
  Style style;
  friend bool operator==(const Run&, const Run&) = default;
};

// One line of text: adjacent runs always differ in style; an empty line has no runs.
using Line = std::vector<Run>;

// Splits a label's text into lines of styled runs, starting from the label's font size.
// Tags nest: each closing tag restores what its kind was before the matching opening tag; a closing tag with
// nothing open is dropped. Anything that is not a well-formed tag of the model stays in the text as typed.
std::vector<Line> Parse(std::string_view text, float baseSize);

// The text without its tags, lines joined by '\n'.
std::string PlainText(const std::vector<Line>& lines);

// Text a player typed, made safe to put inside a rich-text label: it prints exactly as typed.
std::string Literal(std::string_view text);

}  // namespace RichText

}  // namespace engine
