#include "title/PlayerName.h"

#include "engine/core/Utf8.h"

namespace title {

bool NameCharacterAllowed(char32_t ch) {
  const bool control = ch < 0x20 || (ch >= 0x7f && ch < 0xa0) || ch == 0x2028 || ch == 0x2029;
  return !control && ch != U',';
}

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
