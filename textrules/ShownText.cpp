#include "textrules/ShownText.h"

#include "textrules/Utf8.h"

namespace textrules {

namespace {

template <class Pred>
bool AllCodePoints(std::string_view text, Pred ok) {
  for (std::size_t i = 0; i < text.size();) {
    const auto cp = NextCodePoint(text, i);
    if (!cp || !ok(*cp)) return false;
  }
  return true;
}

}  // namespace

bool IsHiddenCharacter(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

bool IsStorableText(std::string_view text) {
  return AllCodePoints(text, [](char32_t cp) { return cp != 0; });
}

bool IsShowableText(std::string_view text) {
  return AllCodePoints(text, [](char32_t cp) { return !IsHiddenCharacter(cp); });
}

}  // namespace textrules
