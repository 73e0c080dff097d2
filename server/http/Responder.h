// Turns one parsed HTTP request into its answer: the API's JSON for its routes, attributed to the client address
// that the trusted-proxy rule gives; the site's files for every other GET when a folder is served (405 for other
// methods there); 501 for a method the server does not know; CORS for the allowed origins.
#pragma once

#include <memory>
#include <optional>

#include "server/core/Api.h"
#include "server/http/Cors.h"
#include "server/http/Messages.h"
#include "server/http/StaticFiles.h"
#include "server/http/TrustedProxies.h"

namespace backend {

class Responder {
 public:
  Responder(Api& api, TrustedProxies proxies, std::optional<StaticFiles> site, Cors cors)
      : api_(api), proxies_(std::move(proxies)), site_(std::move(site)), cors_(std::move(cors)) {}

  const TrustedProxies& proxies() const { return proxies_; }

  // A HEAD request is answered as its GET, with the body left out but its length kept.
  HttpReply Respond(HttpRequest& request, const net::ip::address& peer);

 private:
  HttpAnswer CallApi(HttpRequest& request, std::string path, std::multimap<std::string, std::string> query,
                     const net::ip::address& peer);

  Api& api_;
  TrustedProxies proxies_;
  std::optional<StaticFiles> site_;
  Cors cors_;
};

}  // namespace backend
