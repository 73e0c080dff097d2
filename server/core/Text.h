// Checks on text that clients send: UTF-8 validity, length in code points, characters shown to other players.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace backend {

// Number of code points when `text` is well-formed UTF-8 (no overlong forms, surrogates or values above
// U+10FFFF), else nullopt.
std::optional<std::size_t> Utf8Length(std::string_view text);

// Well-formed UTF-8 without NUL (which no store can keep in a text column).
bool IsStorableText(std::string_view text);

// The characters that make text shown to others misleading: C0 and C1 controls, DEL, line and paragraph
// separators, and bidirectional embeddings, overrides and isolates.
bool IsHiddenCharacter(char32_t cp);

// Storable and free of hidden characters.
bool IsShowableText(std::string_view text);

// 1 .. maxLength characters, each an ASCII letter, digit, or one of `extra`.
bool IsAsciiName(std::string_view text, std::size_t maxLength, std::string_view extra);

}  // namespace backend
