// The stage resource: {"seeds":[...],"formats":[...]} without whitespace, the goal grid flattened x-outer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/FieldData.h"
#include "outcome/Result.h"

namespace data {

struct StageResource {
  board::FieldData goal;
  // At least four entries: a shorter or missing list is padded with zeros.
  std::vector<std::int32_t> seeds;
};

// Reads a resource. Refuses text that is not such an object, a "formats" list shorter than 121 or with an
// element that is not an integer, a grid with anything but a colour on a cell or -1 off the board, and a
// stock with a negative or impossible entry. Elements past the 121st are not read.
outcome::Result<StageResource, std::string> ParseStageResource(std::string_view text);

// The resource text of a goal and the first four entries of a stock (missing entries are written 0).
std::string WriteStageResource(const board::FieldData& goal, std::span<const std::int32_t> seeds);

}  // namespace data
