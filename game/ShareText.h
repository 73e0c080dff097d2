// The text a player shares after a launch, in the four interface languages.
#pragma once

#include <string>

namespace game {

struct ShareInput {
  int sub = 0;                    // language index
  bool criateMode = false;        // the process-wide create-mode flag
  bool playerMade = false;        // an own or a published firework is played, not a built-in stage
  int stage = 0;                  // the built-in stage played
  int score = 0;                  // the last launch's whole percent, as the verdict shows it
  std::string originalStageName;  // the firework name of create mode
  std::string fireworkName;       // name of the own or published firework being played
  std::string userName;
  std::string daily;              // the date of today's firework being played, else empty
};

// Empty for a language index outside 0..3. A played own or published firework is named by `fireworkName`
// where a built-in stage's name stands, today's firework by its caption and date.
std::string ShareText(const ShareInput& in);

}  // namespace game
