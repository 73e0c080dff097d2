// The address of a backend server: "https://host[:port]", or "http://…" for a server on this machine only, since
// the session ticket and the custom ID travel in every request. No user, path, query or fragment.
#pragma once

#include <string>
#include <string_view>

#include "outcome/Result.h"

namespace online {

struct ServerAddress {
  bool https = true;
  std::string host;  // a name, an IPv4 address, or an IPv6 address in brackets
  int port = 443;

  // "https://host:port"
  std::string Url() const;
};

// The address, or why the text is not one the client may use.
outcome::Result<ServerAddress, std::string> ParseServerAddress(std::string_view text);

}  // namespace online
