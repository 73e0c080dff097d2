/*
 * Decides which origins get cross-origin answers. IsOrigin checks only the form of an origin,
 * eating the text from the left: scheme, host, then port. Allowed compares the request's Origin
 * header with the configured list, and Preflight builds on it to answer the OPTIONS request a
 * browser sends ahead of the real one.
 */
#include "server/http/Cors.h"

#include <algorithm>
#include <cctype>

namespace backend {

bool Cors::IsOrigin(std::string_view text) {
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (!text.starts_with(scheme)) continue;
    std::string_view rest = text.substr(scheme.size());
    if (rest.empty()) return false;
    if (rest.front() == '[') {  // an IPv6 literal
      const auto close = rest.find(']');
      // At least two characters must stand between the brackets: "[::]" closes at index 3 and
      // passes, "[:]" closes at 2 and fails.
      if (close == std::string_view::npos || close < 3) return false;
      rest.remove_prefix(close + 1);
    } else {
      // Without a colon `end` is npos and the host is all that is left. Uppercase is refused
      // because browsers send the host in lowercase.
      const auto end = rest.find(':');
      const std::string_view host = rest.substr(0, end);
      if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
            return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
                   c == '-' || c == '.';
          })) {
        return false;
      }
      rest.remove_prefix(host.size());
    }
    if (rest.empty()) return true;
    const std::string_view port = rest.substr(1);
    return rest.front() == ':' && !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  }
  return false;
}

bool Cors::Allowed(const HttpRequest& request) const {
  const auto origin = request[http::field::origin];
  return !origin.empty() && std::find(origins_.begin(), origins_.end(), origin) != origins_.end();
}

std::optional<HttpAnswer> Cors::Preflight(const HttpRequest& request) const {
  if (request.method() != http::verb::options || request[http::field::access_control_request_method].empty() ||
      !Allowed(request)) {
    return std::nullopt;
  }
  HttpAnswer answer;
  answer.result(http::status::no_content);
  answer.set(http::field::access_control_allow_origin, request[http::field::origin]);
  answer.set(http::field::access_control_allow_methods, "GET, POST");
  answer.set(http::field::access_control_allow_headers, "Authorization, Content-Type");
  answer.set(http::field::access_control_max_age, "600");
  // The answer names one origin, so a cache must not reuse it for another.
  answer.set(http::field::vary, "Origin");
  return answer;
}

}  // namespace backend
