/*
 * Pads the magnitude before adding the sign, so 5 gives "Stages/s05" and -5 gives "Stages/s-05".
 */
#include "data/StagePath.h"

#include <cstdlib>

namespace data {

std::string StageResourcePath(int stage) {
  // Widened first because the smallest int has no positive counterpart in int.
  std::string digits = std::to_string(std::abs(static_cast<long long>(stage)));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return std::string("Stages/s") + (stage < 0 ? "-" : "") + digits;
}

}  // namespace data
