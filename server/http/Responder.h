// Turns one parsed HTTP request into its answer: the API's JSON for its routes, attributed to the client address
// that the trusted-proxy rule gives and run on the store workers; the site's files for every other GET when a
// folder is served (405 for other methods there); 501 for a method the server does not know; CORS for the
// allowed origins; the metrics at /metrics for clients in the networks allowed to read them (to anyone else
// the path does not exist).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/core/Api.h"
#include "server/http/Cors.h"
#include "server/http/Messages.h"
#include "server/http/Metrics.h"
#include "server/http/StaticFiles.h"
#include "server/http/StoreWorkers.h"
#include "server/http/TrustedProxies.h"

namespace backend {

struct MetricsAccess {
  std::vector<Cidr> from;            // who may read them; nobody when empty
  std::function<std::string()> text;  // the metrics as served
};

class Responder {
 public:
  Responder(Api& api, StoreWorkers& workers, Metrics& metrics, MetricsAccess metricsAccess, TrustedProxies proxies,
            std::optional<StaticFiles> site, Cors cors)
      : api_(api),
        workers_(workers),
        metrics_(metrics),
        metricsAccess_(std::move(metricsAccess)),
        proxies_(std::move(proxies)),
        site_(std::move(site)),
        cors_(std::move(cors)) {}

  const TrustedProxies& proxies() const { return proxies_; }

  struct Handled {
    HttpReply reply;
    const char* route;   // a fixed name: an API route's, "site", "preflight", "metrics" or "other"
    std::string client;  // the client address the request is attributed to
  };
  using Done = std::function<void(Handled)>;
  // Hands the answer to `done`: before returning, or later from a store worker. A HEAD request is answered as
  // its GET, with the body left out but its length kept. When the store workers' queue is full the answer is a
  // 503 at once.
  void Respond(HttpRequest request, const net::ip::address& peer, Done done);

 private:
  void CallApi(std::shared_ptr<const HttpRequest> request, ApiRequest call, Done done);

  Api& api_;
  StoreWorkers& workers_;
  Metrics& metrics_;
  MetricsAccess metricsAccess_;
  TrustedProxies proxies_;
  std::optional<StaticFiles> site_;
  Cors cors_;
};

}  // namespace backend
