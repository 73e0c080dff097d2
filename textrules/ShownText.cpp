/*
 * Decides, one code point at a time, which text may be stored, shown or drawn. The storing and
 * showing checks refuse a whole text at its first bad character, while ShownFromOthers keeps going
 * and puts a placeholder for what cannot be drawn. The hidden-character rule is shared by the
 * showing, drawing and trimming code, so changing it affects all three.
 */
#include "textrules/ShownText.h"

#include "textrules/Utf8.h"

namespace textrules {

namespace {

// NextCodePoint moves `i` forward itself, so the loop has no step. Malformed UTF-8 fails, and
// empty text passes.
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

bool IsDrawableCharacter(char32_t cp) {
  struct Range {
    char32_t from, to;
  };
  static constexpr Range kDrawn[] = {
      {0x20, 0x7E},      {0xA0, 0x24F},     {0x370, 0x3FF},     {0x400, 0x45F},     {0x2010, 0x2027},
      {0x2030, 0x205E},  {0x2103, 0x2103},  {0x2116, 0x2116},   {0x2121, 0x2122},   {0x2160, 0x217F},
      {0x2190, 0x2199},  {0x2460, 0x24FF},  {0x2500, 0x257F},   {0x25A0, 0x25FF},   {0x2605, 0x2606},
      {0x2640, 0x2640},  {0x2642, 0x2642},  {0x2660, 0x266F},   {0x3000, 0x303F},   {0x3041, 0x3096},
      {0x3099, 0x30FF},  {0x3105, 0x312F},  {0x3131, 0x318E},   {0x31F0, 0x31FF},   {0x3200, 0x33FF},
      {0x3400, 0x4DBF},  {0x4E00, 0x9FFF},  {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},
      {0xFF01, 0xFFEF},
  };
  // No listed range holds a hidden character now; the extra test keeps it that way if a range is
  // widened.
  for (const Range& r : kDrawn)
    if (cp >= r.from && cp <= r.to) return !IsHiddenCharacter(cp);
  return false;
}

std::string ShownFromOthers(std::string_view text, std::size_t limit) {
  std::string out;
  std::size_t kept = 0;
  for (char32_t cp : DecodeUtf8(text)) {
    // Counts characters, not bytes, and placeholders count too. A limit of 0 gives an empty
    // result, and longer text is cut without a mark.
    if (kept++ == limit) break;
    if (IsDrawableCharacter(cp)) AppendUtf8(out, cp);
    else out += kPlaceholder;
  }
  return out;
}

namespace {

bool IsSpace(char32_t cp) {
  return cp <= 0x20 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200B) || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000 || cp == 0xFEFF || IsHiddenCharacter(cp);
}

}  // namespace

std::string TrimSpaces(std::string_view text) {
  std::u32string cps = DecodeUtf8(text);
  // The kept part is [from, to). Both loops stop when the ends meet, so text of spaces alone
  // becomes empty; inner spaces stay.
  std::size_t from = 0, to = cps.size();
  while (from < to && IsSpace(cps[from])) ++from;
  while (to > from && IsSpace(cps[to - 1])) --to;
  return EncodeUtf8(std::u32string_view(cps).substr(from, to - from));
}

bool IsStorableText(std::string_view text) {
  return AllCodePoints(text, [](char32_t cp) { return cp != 0; });
}

bool IsShowableText(std::string_view text) {
  return AllCodePoints(text, [](char32_t cp) { return !IsHiddenCharacter(cp); });
}

}  // namespace textrules
