// Cross-origin access for an allow-list of origins ("https://host[:port]"): their preflight OPTIONS requests are
// answered, and answers to their requests name them in Access-Control-Allow-Origin. Other origins get no CORS
// headers, so their browsers keep the answers from them; same-origin requests need none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/http/Messages.h"

namespace backend {

class Cors {
 public:
  explicit Cors(std::vector<std::string> origins) : origins_(std::move(origins)) {}

  // "http://" or "https://", a host, an optional port, and nothing else.
  static bool IsOrigin(std::string_view text);

  // The answer to a preflight from an allowed origin; nullopt for any other request.
  std::optional<HttpAnswer> Preflight(const HttpRequest& request) const;
  // Marks an answer to a request from an allowed origin as readable by it.
  template <class Answer>
  void Allow(const HttpRequest& request, Answer& answer) const {
    if (origins_.empty()) return;
    const std::string vary(answer[http::field::vary]);
    answer.set(http::field::vary, vary.empty() ? "Origin" : vary + ", Origin");
    if (!Allowed(request)) return;
    answer.set(http::field::access_control_allow_origin, request[http::field::origin]);
    answer.set(http::field::access_control_expose_headers, "Retry-After");
  }

 private:
  bool Allowed(const HttpRequest& request) const;

  std::vector<std::string> origins_;
};

}  // namespace backend
