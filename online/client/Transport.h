// How a request of the backend's JSON API reaches the service: over HTTP, or in-process, on the client's worker
// thread one request at a time; or, where there are no threads (the browser), by a transport that answers later.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "online/client/Error.h"

namespace online {

struct WireRequest {
  std::string method;  // "GET" or "POST"
  // Segments of the path ("v1", "user-data", <player id>), not yet encoded.
  std::vector<std::string> path;
  std::vector<std::pair<std::string, std::string>> query;
  std::string body;  // JSON; empty for GET
};

struct WireResponse {
  int status = 0;
  std::string body;
  // Set when no answer came (connection, TLS, timeout); status and body are then unused.
  std::optional<Error> failure;
  int retryAfterSeconds = 0;  // a 429's Retry-After, 0 when absent
};

class Transport {
 public:
  virtual ~Transport() = default;
  // `ticket` is the session ticket, empty when signed out.
  virtual WireResponse Send(const WireRequest& request, const std::string& ticket) = 0;
  // Called from the main thread while Send may be running: end it soon. Send may fail from then on.
  virtual void Abort() {}
};

// A transport that returns at once and answers on the main thread between frames, one request at a time.
class AsyncTransport {
 public:
  using Done = std::function<void(WireResponse)>;
  virtual ~AsyncTransport() = default;
  // `done` runs exactly once, unless the transport is destroyed first.
  virtual void Start(const WireRequest& request, const std::string& ticket, Done done) = 0;
};

// "/v1/user-data/<id>" with every segment percent-encoded, and the query, encoded the same way.
std::string EncodeTarget(const WireRequest& request);

}  // namespace online
