/*
 * Parses a server address strictly from left to right, cutting each accepted part off the front of
 * the text: scheme, host, then port. Whatever remains at the end is an error, which is how a path,
 * query or user name is refused. The loopback check comes last, once the host is known, and
 * applies to plain http alone.
 */
#include "online/client/ServerAddress.h"

#include <charconv>

namespace online {

namespace {

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// localhost, [::1] or an IPv4 address 127.x.x.x.
bool IsLoopback(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots == 3 && !host.ends_with('.') && host.find("..") == std::string_view::npos;
}

}  // namespace

std::string ServerAddress::Url() const {
  return std::string(https ? "https://" : "http://") + host + ":" + std::to_string(port);
}

outcome::Result<ServerAddress, std::string> ParseServerAddress(std::string_view text) {
  ServerAddress address;
  if (text.starts_with("https://")) {
    text.remove_prefix(8);
  } else if (text.starts_with("http://")) {
    address.https = false;
    address.port = 80;
    text.remove_prefix(7);
  } else {
    return outcome::Fail("the address must start with https:// (or http:// for this machine)");
  }
  if (text.ends_with('/')) text.remove_suffix(1);

  std::size_t hostEnd = 0;
  if (text.starts_with('[')) {
    hostEnd = text.find(']');
    if (hostEnd == std::string_view::npos) return outcome::Fail("an IPv6 address lacks its closing bracket");
    for (char c : text.substr(1, hostEnd - 1)) {
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':')) {
        return outcome::Fail("the IPv6 address holds a character it cannot");
      }
    }
    // Steps past the bracket, so the host keeps both: "[::1]:8080" gives the host "[::1]" and
    // leaves ":8080". Url() relies on this to keep the port apart from the address.
    ++hostEnd;
  } else {
    while (hostEnd < text.size() && IsNameChar(text[hostEnd])) ++hostEnd;
  }
  address.host = std::string(text.substr(0, hostEnd));
  if (address.host.empty() || address.host == "[]") return outcome::Fail("the address has no host");
  text.remove_prefix(hostEnd);

  if (text.starts_with(':')) {
    text.remove_prefix(1);
    int port = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole rest must be the number: "8443" passes, "8443/x" does not. With nothing after the
    // colon from_chars reports an error, and the short circuit keeps front() from being called on
    // empty text.
    if (ec != std::errc() || end != text.data() + text.size() || text.front() == '+' || port < 1 || port > 65535) {
      return outcome::Fail("the port must be a number from 1 to 65535");
    }
    address.port = port;
    text = {};
  }
  if (!text.empty()) return outcome::Fail("the address may hold only a scheme, a host and a port");
  if (!address.https && !IsLoopback(address.host)) {
    return outcome::Fail("plain http is only for a server on this machine; use https");
  }
  return address;
}

}  // namespace online
