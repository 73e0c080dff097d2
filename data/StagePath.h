// Where a built-in stage's resource lives.
#pragma once

#include <string>

namespace data {

// "Stages/s" + the stage number with at least two digits: Stages/s05, Stages/s29.
std::string StageResourcePath(int stage);

}  // namespace data
