// Which text may be kept and shown to other players: the rule the backend applies to what clients send and the
// game's name entries apply as the player types.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace textrules {

// Well-formed UTF-8 without NUL (which no store can keep in a text column).
bool IsStorableText(std::string_view text);

// The characters that make text shown to others misleading: C0 and C1 controls, DEL, line and paragraph
// separators, and bidirectional embeddings, overrides and isolates.
bool IsHiddenCharacter(char32_t cp);

// Storable and free of hidden characters.
bool IsShowableText(std::string_view text);

// Whether the game's bundled faces (Noto Sans CJK) draw the character: Latin, Greek and Cyrillic letters, common
// punctuation and symbols, kana, Hangul and the CJK ideographs of the basic planes. Hidden characters, emoji and
// scripts such as Hebrew or Arabic are not drawn.
bool IsDrawableCharacter(char32_t cp);

// `text` without the spaces at either end (ASCII and no-break spaces, the ideographic space, other Unicode
// spaces and controls): what is left of a name or message that says something.
std::string TrimSpaces(std::string_view text);

// What another player's text shows: at most `limit` characters, each one the faces cannot draw (or a byte that
// is not UTF-8) replaced by kPlaceholder.
inline constexpr std::string_view kPlaceholder = "?";
std::string ShownFromOthers(std::string_view text, std::size_t limit);

}  // namespace textrules
