/*
 * Builds the quality label as rich text, with the same caption line above the running number and
 * the final one.
 */
#include "game/ScoreText.h"

#include <cmath>

namespace game {

std::string WholeNumber(float value) { return std::to_string(static_cast<long>(std::floor(value))); }

namespace {
std::string Head(const text::QualityCaption& w) { return "<size=100>" + w.cuo + "</size>\n"; }
}  // namespace

std::string CountingLabel(const text::QualityCaption& w, float tokuten) {
  return Head(w) + WholeNumber(tokuten) + std::string(w.p);
}

std::string VerdictLabel(const text::QualityCaption& w, int percent, bool cleared) {
  // The tag is not closed, so the colour covers the unit as well as the number.
  const char* colour = cleared ? "<color=#fffcaf>" : "<color=#cfa6ee>";
  return Head(w) + colour + std::to_string(percent) + std::string(w.p);
}

}  // namespace game
