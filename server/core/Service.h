// The game backend's service core: accounts by custom ID, session tickets, display names, per-player user data,
// statistics and leaderboards. No transport: the HTTP server (server/http) and the game's embedded backend both
// call this class in-process. It is thread-safe; each call takes a pooled store connection. Leaderboards are read
// from memory while their store version stays the same (LeaderboardCache.h).
//
//   backend::Service service(std::make_shared<backend::SqliteStore>(path));
//   auto login = service.LoginWithCustomId({.customId = id, .createAccount = true});
//   if (!login) { login.error().code ... }                     // ErrorCode, see Result.h
//   auto caller = service.Authenticate(login.value().sessionTicket);
//   service.UpdateUserData(caller.value(), {{"Name", "Hoshi"}}, backend::Permission::Public);
//   auto board = service.GetLeaderboardAroundCaller(caller.value(), "UserData", 100);
//
// Every call but sign-in needs a Caller, which only Authenticate makes from a valid ticket, so a ticket
// writes only its own player's data. Custom IDs and tickets are kept only as SHA-256 hashes and never reported.
// Errors: InvalidRequest for fields out of their limits (Limits.h), Unauthorized for a missing, unknown or
// expired ticket, NotFound for an unknown account or player, Internal when the store fails.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/core/ConnectionPool.h"
#include "server/core/LeaderboardCache.h"
#include "server/core/Limits.h"
#include "server/core/Records.h"
#include "server/core/Result.h"
#include "server/core/Store.h"
#include "server/core/TicketCache.h"

namespace backend {

struct LoginRequest {
  std::string customId;
  bool createAccount = false;
};

struct LoginResponse {
  std::string playerId;       // 16 lower-case hex digits, public
  std::string sessionTicket;  // 64 lower-case hex digits (256 random bits), secret
  bool newlyCreated = false;
};

// An authenticated player. Made only by Service::Authenticate.
class Caller {
 public:
  const std::string& playerId() const { return playerId_; }

 private:
  friend class Service;
  explicit Caller(std::string playerId) : playerId_(std::move(playerId)) {}
  std::string playerId_;
};

class Service {
 public:
  struct Options {
    Limits limits;
    // Seconds since the epoch; tests move it to expire tickets.
    std::function<std::int64_t()> clock;
    // Told the detail of every Internal error (never holds a custom ID or ticket).
    std::function<void(std::string_view)> onInternalError;
  };

  explicit Service(std::shared_ptr<Store> store);
  Service(std::shared_ptr<Store> store, Options options);

  // Signs in; with createAccount an unknown ID makes a new account (newlyCreated), without it → NotFound.
  // A known ID signs in whatever the flag says. Each sign-in issues a new ticket.
  Result<LoginResponse> LoginWithCustomId(const LoginRequest& request);
  Result<Caller> Authenticate(std::string_view sessionTicket);

  // Returns the name now set.
  Result<std::string> UpdateDisplayName(const Caller& caller, std::string_view displayName);
  // Inserts or overwrites the given keys with one permission; the player's other keys stay.
  Result<Done> UpdateUserData(const Caller& caller, const std::map<std::string, std::string>& data,
                              Permission permission);
  // Every key for the player's own data; only public keys of another player's. Unknown player → NotFound.
  Result<UserData> GetUserData(const Caller& caller, std::string_view playerId);

  // Sets each statistic to its value; the update counts as the most recent on its leaderboard.
  Result<Done> UpdateStatistics(const Caller& caller, const std::vector<StatisticUpdate>& statistics);
  // Value descending, then most recent update first; `max` 1 .. limits.leaderboardMaxEntries.
  Result<std::vector<LeaderboardEntry>> GetLeaderboard(const Caller& caller, std::string_view name, std::int64_t start,
                                                       std::int64_t max);
  // A window of up to `max` entries holding the caller (centred where the board allows), else the top `max`.
  Result<std::vector<LeaderboardEntry>> GetLeaderboardAroundCaller(const Caller& caller, std::string_view name,
                                                                   std::int64_t max);
  // The same two reads as parts of the board's snapshot, for answers made straight from it (BoardWindow::Json).
  Result<BoardWindow> LeaderboardPage(const Caller& caller, std::string_view name, std::int64_t start,
                                      std::int64_t max);
  Result<BoardWindow> LeaderboardAroundCaller(const Caller& caller, std::string_view name, std::int64_t max);

  // Whether the store answers.
  bool Healthy();

  const Limits& limits() const { return options_.limits; }

 private:
  template <class F>
  auto Guarded(F&& body) -> decltype(body());
  std::int64_t Now() const;
  // The board as the store holds it now.
  std::shared_ptr<const BoardSnapshot> Board(StoreConnection& db, std::string_view name);

  ConnectionPool pool_;
  Options options_;
  TicketCache tickets_;
  LeaderboardCache boards_;
  std::mutex rebuilding_;  // one board read at a time, so a write is followed by one rebuild, not one per reader
};

}  // namespace backend
