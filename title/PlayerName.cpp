/*
 * Turns typed text into a name by filtering, trimming and cutting whole code points, so the cut
 * cannot split a multi-byte character.
 */
#include "title/PlayerName.h"

#include "textrules/ShownText.h"
#include "textrules/Utf8.h"

namespace title {

bool NameCharacterAllowed(char32_t ch) { return textrules::IsDrawableCharacter(ch) && ch != U','; }

std::string CleanName(std::string_view typed) {
  std::string allowed;
  for (char32_t ch : textrules::DecodeUtf8(typed))
    if (NameCharacterAllowed(ch)) textrules::AppendUtf8(allowed, ch);
  std::u32string kept = textrules::DecodeUtf8(textrules::TrimSpaces(allowed));
  if (kept.size() > static_cast<size_t>(NAME_MAX_LENGTH)) kept.resize(NAME_MAX_LENGTH);
  // The cut may fall right after an inner space, so the ends are trimmed again.
  return textrules::TrimSpaces(textrules::EncodeUtf8(kept));
}

}  // namespace title
