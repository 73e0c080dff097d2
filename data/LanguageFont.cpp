/*
 * Turns the language index into a font face through text::FaceOf, then assigns the label whichever
 * of the caller's three fonts matches.
 */
#include "data/LanguageFont.h"

#include "text/Language.h"

void ApplyLanguageFont(engine::Label& label, int language, const std::string& jp_font, const std::string& ch_font,
                       const std::string& ch_font2) {
  const auto face = text::FaceOf(language);
  if (!face) return;
  switch (*face) {
    case text::FontFace::Jp: label.font = jp_font; break;
    case text::FontFace::Ch: label.font = ch_font; break;
    case text::FontFace::Ch2: label.font = ch_font2; break;
  }
}
