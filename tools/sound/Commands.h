// starwindow-sound's commands: render every cue to a WAV file, and report the levels of a folder of them.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sound {

// Returns the process exit code: 0 done, 1 failed, 2 bad usage.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sound
