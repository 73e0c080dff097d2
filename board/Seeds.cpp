/*
 * Both functions work on their own field value; a later seed on the same cell overwrites the
 * earlier one's colour.
 */
#include "board/Seeds.h"

#include "board/Expansion.h"
#include "board/Hex.h"

namespace board {

FieldData StampSeeds(FieldData field, std::span<const PlacedSeed> seeds) {
  for (const PlacedSeed& s : seeds)
    if (IsCell(s.x, s.y)) field(s.x, s.y) = s.color;
  return field;
}

FieldData Launch(std::span<const PlacedSeed> seeds) { return ExpandColor(StampSeeds(EmptyField(), seeds)); }

}  // namespace board
