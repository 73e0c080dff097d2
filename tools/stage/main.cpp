// starwindow-stage: authoring and checking stages from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "tools/stage/Commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return stagetool::RunCommand(args, std::cin, std::cout, std::cerr);
}
