#include "title/PlayerName.h"

#include "engine/core/Utf8.h"
#include "server/core/Text.h"

namespace title {

bool NameCharacterAllowed(char32_t ch) { return !backend::IsHiddenCharacter(ch) && ch != U','; }

std::string CleanName(std::string_view typed) {
  std::string out;
  int kept = 0;
  for (char32_t ch : engine::DecodeUtf8(typed)) {
    if (kept == NAME_MAX_LENGTH) break;
    if (!NameCharacterAllowed(ch)) continue;
    engine::AppendUtf8(out, ch);
    ++kept;
  }
  return out;
}

}  // namespace title
