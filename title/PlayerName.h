// The rule for the player's name and the create-mode entries: short enough for the labels that show it, free of
// the characters the backend refuses in text shown to others (controls, bidirectional overrides) and of those the
// game's faces cannot draw, and of commas, which separate the items of a saved-stage record that carries the name.
#pragma once

#include <string>
#include <string_view>

#include "data/TextLimits.h"

namespace title {

inline constexpr int NAME_MAX_LENGTH = data::PLAYER_NAME_MAX_LENGTH;

bool NameCharacterAllowed(char32_t ch);

// The allowed characters of `typed` without spaces at either end, cut to NAME_MAX_LENGTH; empty when nothing
// the game can show is left.
std::string CleanName(std::string_view typed);

}  // namespace title
