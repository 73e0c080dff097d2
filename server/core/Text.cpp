/*
 * Checks names byte by byte against fixed ASCII ranges, so no locale plays a part, and empty text
 * fails before the loop.
 */
#include "server/core/Text.h"

namespace backend {

bool IsAsciiName(std::string_view text, std::size_t maxLength, std::string_view extra) {
  if (text.empty() || text.size() > maxLength) return false;
  for (const char c : text) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum && extra.find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace backend
