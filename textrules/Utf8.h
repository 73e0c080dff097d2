// UTF-8 decoding and encoding. Well-formed means no overlong forms, surrogates or values above U+10FFFF.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace textrules {

// The code point that starts at text[i], advancing i past it; nullopt, with i unchanged, when the bytes there
// are not a well-formed sequence. i must be below text.size().
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& i);

// Number of code points when `text` is well-formed UTF-8, else nullopt.
std::optional<std::size_t> Utf8Length(std::string_view text);

// Decodes for display: each byte that starts no well-formed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t ch);
// Code points as DecodeUtf8 counts them.
std::size_t CountCodePoints(std::string_view text);

}  // namespace textrules
