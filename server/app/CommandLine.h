// The options of starwindow-server:
//   --listen HOST:PORT            address to serve on (default 127.0.0.1:8080; [::1]:PORT for IPv6; port 0 picks
//                                 a free one, printed in the "listening on" line)
//   --db sqlite:PATH | postgresql://…
//   --threads N                   worker threads (default: one per core)
//   --store-threads N             threads that run API calls on the store (default: one per core); a quarter of
//                                 them (at least one) is kept for health probes and reads
//   --store-queue N               API calls waiting of each kind (probes, reads, writes) before the next gets 503
//                                 (default 128)
//   --rate-per-address RATE/BURST requests per second and burst per client address (default 100/400; 0 = off)
//   --rate-per-player RATE/BURST  the same per signed-in player (default 30/200; 0 = off)
//   --new-accounts-per-address RATE/BURST  sign-ins that create an account, per client address (an IPv6 client's
//                                 /64) (default 0.2/20; 0 = off)
//   --new-accounts RATE/BURST     the same from all clients together (default 20/200; 0 = off)
//   --trusted-proxy CIDR          a proxy whose X-Forwarded-For names the client (repeatable; none by default)
//   --max-connections N           open connections in all (default 4096)
//   --max-connections-per-address N   open connections from one address other than a trusted proxy (default 128)
//   --public-value-max BYTES      a public user-data value (default 4096)
//   --public-bytes-per-player BYTES   a player's public keys and values together (default 32768)
//   --reports-to-hide N           players whose reports hide a published firework until an operator decides
//                                 (default 5)
//   --head-timeout SECONDS        for a request's head once its first byte came (default 5)
//   --body-timeout SECONDS        for a request's body (default 10)
//   --answer-timeout SECONDS      for sending a whole answer (default 60)
//   --drain-timeout SECONDS       after SIGTERM, for the answers still open before their connections close
//                                 (default 10)
//   --idle-timeout SECONDS        for a kept-alive connection waiting for its next request (default 5)
//   --metrics-from CIDR           clients that may read GET /metrics (repeatable; nobody by default)
//   --access-log on|off           one JSON line per request on standard error (default off)
//   --web DIR                     serve DIR's files at "/" beside the API (none by default)
//   --cors-origin ORIGIN          let pages of ORIGIN ("https://host[:port]") call the API (repeatable)
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/core/Limits.h"
#include "server/http/HttpOptions.h"

namespace backend {

struct CommandLine {
  HttpOptions http;
  Limits limits;
  bool accessLog = false;  // --access-log on
  std::string db;
};

// nullopt and a message in `error` for a bad or incomplete command line.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

}  // namespace backend
