// The order in which hints tell a placement: first the laid seeds it has no place for, the one that spoils the
// most goal cells (lights them with a colour they must not have) first; then its seeds not laid yet, each the one that puts the most goal cells
// right on top of the seeds before it.
#pragma once

#include <span>
#include <vector>

#include "board/FieldData.h"
#include "board/Seeds.h"

namespace board {

struct HintOrder {
  std::vector<PlacedSeed> takeBack;  // laid seeds the placement does not hold
  std::vector<PlacedSeed> marks;     // seeds of the placement not laid
};

// Ties go to the earlier seed: `laid`'s order for take-backs, `placement`'s for marks.
HintOrder OrderHints(const FieldData& goal, std::span<const PlacedSeed> placement, std::span<const PlacedSeed> laid);

}  // namespace board
