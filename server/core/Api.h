// The backend's JSON API over Service, without a transport: the HTTP server hands every request here, and an
// in-process client may do the same. Routes (JSON bodies, UTF-8; all but sign-in and health need
// "Authorization: Bearer <session_ticket>"):
//   POST /v1/login/custom-id          {"custom_id", "create_account"}
//                                     → {"player_id", "session_ticket", "newly_created"}
//   POST /v1/account/display-name     {"display_name"} → {"display_name"}
//   POST /v1/user-data                {"data": {KEY: VALUE}, "permission": "public"|"private"} → {}
//   GET  /v1/user-data/{player_id}    → {"data": {KEY: {"value", "permission"}}}
//   GET  /v1/user-data?player_ids=ID,ID,…  (at most 100; unknown players left out)
//                                     → {"players": [{"player_id", "data": {KEY: {"value", "permission"}}}]}
//   POST /v1/statistics               {"statistics": [{"name", "value"}]} → {}
//   POST /v1/publish                  {"data", "permission", "statistics"} → {}: both writes, or neither
//   POST /v1/reports                  {"player_id"} → {}: reports the firework that player published
//   (a player's read of their own data also says "hidden": whether their published firework is hidden)
//   GET  /v1/leaderboards/{name}?start=S&max=M, GET /v1/leaderboards/{name}/around-me?max=M
//                                     → {"entries": [{"position", "player_id", "display_name", "value"}]}
//   GET  /healthz                     → {"status": "ok"}, or 503 when the store takes no writes
// Errors: {"error": CODE, "message": TEXT} with the status of the code (Result.h); a 429 answer says in
// retryAfterSeconds when to ask again; sign-ins that ask to create an account have limits of their own, per
// client network and for everyone. "permission" defaults to "private", "start" to 0 and "max" to the limit.
// Members a body does not use are ignored. A route's path asked with a method it does not take is answered 405
// with the methods it takes in "allow".
#pragma once

#include <map>
#include <optional>
#include <string>

#include "server/core/RateLimiter.h"
#include "server/core/Service.h"

namespace backend {

struct ApiRequest {
  std::string method = {};                             // "GET", "POST", …
  std::string path = {};                               // percent-decoded, without the query
  std::multimap<std::string, std::string> query = {};  // decoded query parameters
  std::string authorization = {};                      // the Authorization header, empty when absent
  std::string body = {};
  std::string peer = {};  // the client's address, for the per-address limit
  // The client's network for the new-account limit (an IPv6 client's /64, where one host holds many
  // addresses); the peer's address when empty.
  std::string network = {};
};

struct ApiResponse {
  int status = 200;
  std::string body;           // JSON
  int retryAfterSeconds = 0;  // for a 429 answer: the Retry-After header
  std::string allow = {};     // for a 405 answer: the Allow header
};

struct ApiOptions {
  RateLimit perAddress;  // every request, signed in or not
  RateLimit perPlayer;   // requests with a valid ticket, counted per player so a fresh ticket starts no new bucket
  // Sign-ins that ask to create an account: per client network, and from everyone together.
  RateLimit newAccountsPerNetwork = {};
  RateLimit newAccounts = {};
};

class Api {
 public:
  explicit Api(Service& service, ApiOptions options = {});

  ApiResponse Handle(const ApiRequest& request);
  // Handle in two steps: the checks that need no store (body size, the per-address rate), which a server makes
  // before it queues the call, then the call itself.
  std::optional<ApiResponse> Admit(const ApiRequest& request);
  ApiResponse Serve(const ApiRequest& request);

  // A short fixed name of the route a request takes ("login", "users_data_read", …), or "other".
  static const char* RouteName(std::string_view method, std::string_view path);

 private:
  Service& service_;
  RateLimiter perAddress_;
  RateLimiter perPlayer_;
  RateLimiter newAccountsPerNetwork_;
  RateLimiter newAccounts_;
};

}  // namespace backend
