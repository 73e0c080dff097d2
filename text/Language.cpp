/*
 * Maps a language index to its font face, font id and inline tag. PlainFont goes through FaceOf,
 * so both agree on which languages share a face.
 */
#include "text/Language.h"

namespace text {

std::optional<FontFace> FaceOf(int sub) {
  switch (sub) {
    case JAPANESE:
    case ENGLISH: return FontFace::Jp;
    case CHINESE_SIMPLIFIED: return FontFace::Ch;
    case CHINESE_TRADITIONAL: return FontFace::Ch2;
    default: return std::nullopt;
  }
}

std::optional<std::string_view> PlainFont(int sub) {
  const auto face = FaceOf(sub);
  if (!face) return std::nullopt;
  switch (*face) {
    case FontFace::Jp: return JP_FONT;
    case FontFace::Ch: return CH_FONT;
    case FontFace::Ch2: return CH_FONT2;
  }
  // Reached only if the face is none of the enumerators.
  return std::nullopt;
}

std::string_view InlineFontTag(int sub) {
  // Japanese and English have empty entries, so callers can prepend the result without checking.
  return Pick({"", "", "<font=\"ch\" material=\"ch\">", "<font=\"ch2\" material=\"ch2\">"}, sub).value_or("");
}

}  // namespace text
