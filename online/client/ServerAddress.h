// The address of a backend server: "https://host[:port]", or "http://…" for a server on this machine only, since
// the session ticket and the custom ID travel in every request. No user, path, query or fragment.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace online {

struct ServerAddress {
  bool https = true;
  std::string host;  // a name, an IPv4 address, or an IPv6 address in brackets
  int port = 443;

  // "https://host:port"
  std::string Url() const;
};

// nullopt and the reason in `why` when the text is not an address the client may use.
std::optional<ServerAddress> ParseServerAddress(std::string_view text, std::string* why = nullptr);

}  // namespace online
