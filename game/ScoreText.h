// The quality label of a launch: the count-up and the verdict.
#pragma once

#include <string>

#include "text/GameTexts.h"

namespace game {

// The number as shown: rounded to a whole number, halves away from zero.
std::string FormatF0(float value);

// "<size=100>caption</size>\n" + number + unit, while counting up.
std::string CountingLabel(const text::QualityCaption& w, float tokuten);

// The final label: the number lilac when the round is not cleared, pale yellow when it is.
std::string VerdictLabel(const text::QualityCaption& w, float tokuten, bool cleared);

}  // namespace game
