// Which text may be kept and shown to other players: the rule the backend applies to what clients send and the
// game's name entries apply as the player types.
#pragma once

#include <string_view>

namespace textrules {

// Well-formed UTF-8 without NUL (which no store can keep in a text column).
bool IsStorableText(std::string_view text);

// The characters that make text shown to others misleading: C0 and C1 controls, DEL, line and paragraph
// separators, and bidirectional embeddings, overrides and isolates.
bool IsHiddenCharacter(char32_t cp);

// Storable and free of hidden characters.
bool IsShowableText(std::string_view text);

}  // namespace textrules
