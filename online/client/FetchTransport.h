// The backend over the browser's fetch, without threads: each request starts at once and its answer arrives on
// the main loop between frames. A request that takes longer than the timeout fails as Timeout; destroying the
// transport aborts what is on its way and drops its answer. Redirects are not followed and no cookies are sent,
// so the session ticket goes only to the configured server. Writes to the page's own server are sent with
// keepalive, so one on its way when the page goes still arrives (the client keeps them too, see Outbox).
#pragma once

#include <string>
#include <vector>

#include "online/client/Transport.h"

namespace online {

class FetchTransport final : public AsyncTransport {
 public:
  // `server` is "https://host[:port]" (or the page's own origin).
  explicit FetchTransport(std::string server, int timeoutSeconds = 15);
  ~FetchTransport() override;
  FetchTransport(const FetchTransport&) = delete;
  FetchTransport& operator=(const FetchTransport&) = delete;

  void Start(const WireRequest& request, const std::string& ticket, Done done) override;

 private:
  std::string server_;
  int timeoutMs_;
  std::vector<int> started_;  // ids of requests on their way
  friend void FetchFinished(int id, int status, const char* body, int failure);
};

// The origin of the page the game runs in ("https://example.org").
std::string PageOrigin();

}  // namespace online
