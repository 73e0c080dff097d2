// Turns one parsed HTTP request into its answer: the API's JSON for every route, attributed to the client
// address that the trusted-proxy rule gives.
#pragma once

#include <string_view>

#include "server/core/Api.h"
#include "server/http/Network.h"
#include "server/http/TrustedProxies.h"

namespace backend {

using HttpRequest = http::request<http::string_body>;
using HttpAnswer = http::response<http::string_body>;

// An answer in the API's error shape, {"error": CODE, "message": TEXT}.
HttpAnswer ErrorAnswer(int status, std::string_view code, std::string_view message);

class Responder {
 public:
  Responder(Api& api, TrustedProxies proxies) : api_(api), proxies_(std::move(proxies)) {}

  const TrustedProxies& proxies() const { return proxies_; }

  // A HEAD request is answered as its GET, with the body left out but its length kept.
  HttpAnswer Respond(HttpRequest& request, const net::ip::address& peer);

 private:
  Api& api_;
  TrustedProxies proxies_;
};

}  // namespace backend
