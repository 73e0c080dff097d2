// The game backend's service core: accounts by custom ID, session tickets, display names, per-player user data,
// statistics and leaderboards. No transport: the HTTP server (server/http) and the game's embedded backend both
// call this class in-process. It is thread-safe; each call takes a pooled store connection. Leaderboards are read
// from memory, kept in order as writes arrive (Leaderboards.h).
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
// Writes of statistics and display names first lock the player's row, then take the store's write sequence, so
// they never wait on each other in opposite orders.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/core/ConnectionPool.h"
#include "server/core/Leaderboards.h"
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

enum class Health {
  Ok,
  CannotWrite,  // reads are answered, writes fail
  Down,         // the store does not answer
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
  // The same for up to limits.userDataBatchMax players at once, in the order asked, each once, with only the
  // given keys (all when none are given); unknown players are left out unnamed. A player whose data would take the
  // answer's data over limits.batchAnswerMaxBytes is named in leftOut instead. Player IDs or keys of the wrong
  // form → InvalidRequest.
  Result<PlayersData> GetUsersData(const Caller& caller, const std::vector<std::string>& playerIds,
                                   const std::vector<std::string>& keys = {});

  // Sets each statistic to its value; the update counts as the most recent on its leaderboard.
  Result<Done> UpdateStatistics(const Caller& caller, const std::vector<StatisticUpdate>& statistics);
  // UpdateUserData and UpdateStatistics in one transaction: both are stored, or neither.
  Result<Done> Publish(const Caller& caller, const std::map<std::string, std::string>& data, Permission permission,
                       const std::vector<StatisticUpdate>& statistics);
  // Value descending, then most recent update first; `max` 1 .. limits.leaderboardMaxEntries.
  Result<std::vector<LeaderboardEntry>> GetLeaderboard(const Caller& caller, std::string_view name, std::int64_t start,
                                                       std::int64_t max);
  // A window of up to `max` entries holding the caller (centred where the board allows), else the top `max`.
  Result<std::vector<LeaderboardEntry>> GetLeaderboardAroundCaller(const Caller& caller, std::string_view name,
                                                                   std::int64_t max);
  // Reports the firework that `playerId` has published; each player counts once until an operator decides. One
  // reported by limits.reportsToHide players is hidden: its owner's public data is no longer shown to others.
  // Reporting oneself → InvalidRequest; an unknown player → NotFound.
  Result<Done> ReportFirework(const Caller& caller, std::string_view playerId);
  // Whether the caller's own published firework is hidden (by reports or by an operator).
  Result<bool> OwnFireworkHidden(const Caller& caller);

  // What operators do (starwindow-server admin), each kept in the store's moderation log. Restore shows a
  // hidden firework again and forgets its reports; a suspended player's tickets stop working (within the ticket
  // cache's time in running servers), it cannot sign in, and its firework is hidden.
  enum class Moderation { Hide, Restore, Suspend, Unsuspend };
  Result<Done> Moderate(Moderation action, std::string_view playerId);
  // Players with reports, a hidden firework or a suspension, the most reported first.
  Result<std::vector<ReportedPlayer>> Reported(std::int64_t max);

  // Whether the store answers a read and takes a tiny write; checked at most once per
  // limits.healthCheckMilliseconds.
  Health CheckHealth();

  const Limits& limits() const { return options_.limits; }
  // Accounts this process has created since it started, and the leaderboard entries it holds in memory.
  std::uint64_t accountsCreated() const { return accountsCreated_; }
  std::size_t boardEntries() const { return boards_.Entries(); }

 private:
  template <class F>
  auto Guarded(F&& body) -> decltype(body());
  std::int64_t Now() const;
  // Inside a write transaction holding the player's row.
  std::optional<Error> PutUserData(StoreConnection& db, const Caller& caller,
                                   const std::map<std::string, std::string>& data, bool isPublic);
  // Adds each entry written to `written`.
  std::optional<Error> PutStatistics(StoreConnection& db, const Caller& caller,
                                     const std::vector<StatisticUpdate>& statistics, std::vector<StoredEntry>& written);

  ConnectionPool pool_;
  Options options_;
  TicketCache tickets_;
  Leaderboards boards_;
  std::atomic<std::uint64_t> accountsCreated_{0};
  std::mutex health_;
  Health lastHealth_ = Health::Ok;
  std::optional<std::chrono::steady_clock::time_point> healthCheckedAt_;
};

}  // namespace backend
