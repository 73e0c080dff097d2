/*
 * Splits the raw target first and decodes the pieces afterwards, so an encoded '?', '&' or '='
 * stays data and does not act as a separator. Decoding is a single pass: "%2541" becomes "%41" and
 * goes no further.
 */
#include "server/http/Target.h"

namespace backend {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An encoded slash stays encoded in a path (`keepSlash`), so that it never separates segments.
std::string Decode(std::string_view text, bool plusIsSpace, bool keepSlash) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Needs two characters after the '%', so "%4" at the end of the text is copied as it stands.
    const bool encoded = c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0;
    // "%2F" gives 2 * 16 + 15 = 47, the slash; with `keepSlash` the '%' is copied and the two
    // digits follow as plain characters.
    if (encoded && !(keepSlash && HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]) == '/')) {
      out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
      i += 2;
    } else {
      out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
  }
  return out;
}

}  // namespace

Target ParseTarget(std::string_view target) {
  // The absolute form, "http://host/path?query", names the same resource as its path.
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (!target.starts_with(scheme)) continue;
    const auto path = target.find_first_of("/?", scheme.size());
    target = path == std::string_view::npos ? std::string_view{} : target.substr(path);
  }
  Target out;
  const auto mark = target.find('?');
  out.path = Decode(target.substr(0, mark), false, true);
  if (out.path.empty()) out.path = "/";
  if (mark == std::string_view::npos) return out;
  std::string_view query = target.substr(mark + 1);
  if (const auto hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    // "a=1&&b" yields a with "1" and b with an empty value; the empty pair is skipped.
    if (!pair.empty()) {
      const auto eq = pair.find('=');
      out.query.emplace(Decode(pair.substr(0, eq), true, false),
                        eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1), true, false));
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return out;
}

}  // namespace backend
