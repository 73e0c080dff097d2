/*
 * Filters typed text by code point, dropping what is not allowed instead of replacing it.
 */
#include "title/PlayerName.h"

#include "textrules/ShownText.h"
#include "textrules/Utf8.h"

namespace title {

bool NameCharacterAllowed(char32_t ch) { return textrules::IsDrawableCharacter(ch) && ch != U','; }

std::string CleanName(std::string_view typed) {
  std::string out;
  int kept = 0;
  for (char32_t ch : textrules::DecodeUtf8(typed)) {
    // Only kept characters count, so dropped ones use up none of the limit.
    if (kept == NAME_MAX_LENGTH) break;
    if (!NameCharacterAllowed(ch)) continue;
    textrules::AppendUtf8(out, ch);
    ++kept;
  }
  return out;
}

}  // namespace title
