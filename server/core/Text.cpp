#include "server/core/Text.h"

#include <cstdint>

namespace backend {

namespace {

// Decodes the code point at text[i], advancing i; nullopt on malformed input.
std::optional<char32_t> Next(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t extra;
  char32_t cp;
  char32_t min;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() - i <= extra) return std::nullopt;
  for (std::size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  i += extra + 1;
  return cp;
}

template <class Pred>
bool AllCodePoints(std::string_view text, Pred ok) {
  for (std::size_t i = 0; i < text.size();) {
    const auto cp = Next(text, i);
    if (!cp || !ok(*cp)) return false;
  }
  return true;
}

}  // namespace

bool IsHiddenCharacter(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

std::optional<std::size_t> Utf8Length(std::string_view text) {
  std::size_t count = 0;
  if (!AllCodePoints(text, [&](char32_t) { return ++count, true; })) return std::nullopt;
  return count;
}

bool IsStorableText(std::string_view text) {
  return AllCodePoints(text, [](char32_t cp) { return cp != 0; });
}

bool IsShowableText(std::string_view text) {
  return AllCodePoints(text, [](char32_t cp) { return !IsHiddenCharacter(cp); });
}

bool IsAsciiName(std::string_view text, std::size_t maxLength, std::string_view extra) {
  if (text.empty() || text.size() > maxLength) return false;
  for (const char c : text) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum && extra.find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace backend
