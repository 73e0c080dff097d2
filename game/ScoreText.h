// The quality label of a launch: the count-up and the verdict.
#pragma once

#include <string>

#include "text/GameTexts.h"

namespace game {

// The number as shown: the fraction cut off, so 79.9 shows 79 and never a clear it is not.
std::string WholeNumber(float value);

// "<size=100>caption</size>\n" + number + unit, while counting up.
std::string CountingLabel(const text::QualityCaption& w, float tokuten);

// The final label of the launch's whole percent: lilac when the round is not cleared, pale yellow when it is.
std::string VerdictLabel(const text::QualityCaption& w, int percent, bool cleared);

}  // namespace game
