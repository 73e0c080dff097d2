/*
 * Builds the request target from unencoded parts. Each segment, name and value is encoded on its
 * own, so a "/" or "&" inside one cannot be taken for a separator.
 */
#include "online/client/Transport.h"

namespace online {

namespace {

std::string PercentEncoded(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    // Unsigned, because a negative char would give a negative index into HEX. A space, 0x20,
    // becomes "%20", and a two-byte UTF-8 letter becomes two such groups.
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 0xF];
    }
  }
  return out;
}

}  // namespace

std::string EncodeTarget(const WireRequest& request) {
  std::string target;
  for (const auto& segment : request.path) target.append("/").append(PercentEncoded(segment));
  char separator = '?';
  for (const auto& [name, value] : request.query) {
    target.push_back(separator);
    target.append(PercentEncoded(name)).append("=").append(PercentEncoded(value));
    separator = '&';
  }
  return target;
}

}  // namespace online
