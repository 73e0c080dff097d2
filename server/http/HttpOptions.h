// What starwindow-server's HTTP front is told: where to listen, how many threads, the API's rate limits, how
// long and how large a request may be, how many connections it keeps, which peers are trusted proxies, which
// folder it serves beside the API, which other origins may call it, who may read its metrics, and where its
// access log goes.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/core/Api.h"
#include "server/http/StoreWorkers.h"
#include "server/http/TrustedProxies.h"

namespace backend {

struct ConnectionCaps {
  std::size_t total = 4096;
  std::size_t perAddress = 128;  // not applied to trusted proxies, which carry many clients
};

struct HttpLimits {
  std::chrono::milliseconds headTimeout{5000};   // from the first byte of a request to the end of its head
  std::chrono::milliseconds bodyTimeout{10000};  // for the body
  std::chrono::milliseconds answerTimeout{60000};  // for sending a whole answer, however large
  std::chrono::milliseconds idleTimeout{5000};   // a kept-alive connection waiting for its next request
  std::chrono::milliseconds drainTimeout{10000};  // from a stop to closing the connections still open
  std::uint32_t headerMaxBytes = 16 * 1024;      // request line and header fields together
  ConnectionCaps connections;
};

struct HttpOptions {
  HttpOptions() = default;
  HttpOptions(std::string host, int port, int threads, ApiOptions api)
      : host(std::move(host)), port(port), threads(threads), api(api) {}

  std::string host = "127.0.0.1";
  int port = 8080;  // 0 picks a free port
  int threads = 4;
  StoreWorkerOptions storeWorkers;
  ApiOptions api;
  HttpLimits limits;
  std::vector<Cidr> trustedProxies;
  std::string webRoot;                   // a folder whose files are served at "/"; empty: none
  std::vector<std::string> corsOrigins;  // origins allowed to call across origins
  std::vector<Cidr> metricsFrom;         // networks whose clients may read GET /metrics
  // Told one JSON line per answered request (time, client, method, route, status, us, bytes); empty: none.
  std::function<void(std::string_view)> accessLog;
};

}  // namespace backend
