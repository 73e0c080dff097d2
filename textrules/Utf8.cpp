/*
 * Converts between UTF-8 bytes and code points. All decoding rests on NextCodePoint, which checks
 * one sequence and reports failure without moving the position; Utf8Length then gives up, while
 * DecodeUtf8 substitutes and carries on. Encoding runs through AppendUtf8, which does no checking
 * of its own.
 */
#include "textrules/Utf8.h"

#include <cstdint>

namespace textrules {

std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& i) {
  // char may be signed, so bytes are made unsigned before they are compared and masked.
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t extra;
  char32_t cp;
  // The smallest value that needs this length; anything lower is an overlong form.
  char32_t min;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    // A continuation byte in lead position (0x80 to 0xBF), or 0xF8 and above.
    return std::nullopt;
  }
  // The sequence needs extra + 1 bytes: a three-byte lead with two bytes left fails here.
  if (text.size() - i <= extra) return std::nullopt;
  for (std::size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  i += extra + 1;
  return cp;
}

std::optional<std::size_t> Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count)
    if (!NextCodePoint(text, i)) return std::nullopt;
  return count;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each code point uses at least one byte, so the byte count is enough room.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (const auto cp = NextCodePoint(text, i)) {
      out.push_back(*cp);
    } else {
      out.push_back(0xFFFD);
      // Skipping a single byte lets decoding resume at the next valid lead. A cut-off E3 81
      // therefore yields two U+FFFD.
      ++i;
    }
  }
  return out;
}

// The value must already be a valid code point; surrogates and values above U+10FFFF are not
// refused.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) AppendUtf8(out, cp);
  return out;
}

std::size_t CountCodePoints(std::string_view text) { return DecodeUtf8(text).size(); }

}  // namespace textrules
