// starwindow-sound: renders the game's sound cues to WAV files and reports their loudness.
#include <iostream>
#include <string>
#include <vector>

#include "tools/sound/Commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return sound::RunCommand(args, std::cout, std::cerr);
}
