// The starwindow-stage command line: expand, score, solve, check, render, build.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace stagetool {

// Runs one command (args without the program name). Returns the exit status: 0 done, 1 a check or a
// comparison failed, 2 bad usage or unreadable input.
int RunCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace stagetool
