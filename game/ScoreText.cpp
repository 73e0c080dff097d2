/*
 * Builds the rich-text quality labels: a caption line followed by the rounded number and its unit.
 */
#include "game/ScoreText.h"

#include <cmath>

namespace game {

std::string FormatF0(float value) { return std::to_string(std::lround(value)); }

namespace {
std::string Head(const text::QualityCaption& w) { return "<size=100>" + w.cuo + "</size>\n"; }
}  // namespace

std::string CountingLabel(const text::QualityCaption& w, float tokuten) {
  return Head(w) + FormatF0(tokuten) + std::string(w.p);
}

std::string VerdictLabel(const text::QualityCaption& w, float tokuten, bool cleared) {
  // The tag comes after the caption, so it tints the number and the unit but leaves the caption as
  // it is.
  const char* colour = cleared ? "<color=#fffcaf>" : "<color=#cfa6ee>";
  return Head(w) + colour + FormatF0(tokuten) + std::string(w.p);
}

}  // namespace game
