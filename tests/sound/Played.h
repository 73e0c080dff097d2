// The cues as the game plays each on its own at volume 1, rendered once per test process.
#pragma once

#include <string>

#include "tools/sound/Loudness.h"
#include "tools/sound/Mix.h"

namespace soundtest {

// 16-bit, as the mixer puts it out.
const sound::Sound& Played(const std::string& cue);
// The same at full scale 1, for the meter.
const sound::Stereo& Heard(const std::string& cue);
// Every cue by path.
const sound::Sounds& AllPlayed();

}  // namespace soundtest
