// The game's client of the game backend: sign-in by custom ID, display name, per-player user data, statistics
// and leaderboards. Every request is asynchronous: its answer comes back on the main loop, between frames and
// never during the call that sent it, as exactly one call of its success or its failure handler. A request
// whose owner has gone by then is dropped and neither handler runs, so answers for a closed list or a left
// scene add nothing.
//
//   client.GetUserData(playerId, this,
//       [](const online::UserData& data) { ... },
//       [](const online::Error& error) { engine::Log::Error(error.Report()); });
//
// Requests other than sign-in need a sign-in that succeeded first; without one they fail as Unauthorized. A
// request the backend refuses as too many (RateLimited) is sent once more after the wait the backend names.
// Writes still queued when the client is destroyed are sent within a short deadline; where nothing can be sent
// after that (the browser's page), they are kept in the preference store and sent after the next start's sign-in.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "online/client/Error.h"
#include "server/core/Records.h"

namespace online {

// Whatever the answer is for: a component, or a token the caller drops to cancel.
using Owner = engine::Ref<const engine::Trackable>;

template <class T>
using Success = std::function<void(const T&)>;
using Failure = std::function<void(const Error&)>;

using Done = outcome::Done;

struct LoginResult {
  std::string playerId;
  bool newlyCreated = false;
};

// The records are the backend's own.
using backend::LeaderboardEntry;
using backend::Permission;
using backend::PlayerUserData;
using backend::PlayersData;
using backend::UserData;
using backend::UserDataValue;
using Statistic = backend::StatisticUpdate;
using Leaderboard = std::vector<LeaderboardEntry>;

class BackendClient {
 public:
  virtual ~BackendClient() = default;

  // Requests whose answers have not been handed over yet (nor dropped).
  virtual std::size_t pending() const { return 0; }

  // With createAccount an unknown ID makes a new account (newlyCreated); a known ID signs in either way.
  virtual void LoginWithCustomId(std::string customId, bool createAccount, Owner owner, Success<LoginResult> onSuccess,
                                 Failure onFailure) = 0;
  // Forgets the session; requests sent after this fail until the next sign-in succeeds.
  virtual void SignOut() = 0;

  // Answers the display name now set.
  virtual void UpdateDisplayName(std::string displayName, Owner owner, Success<std::string> onSuccess,
                                 Failure onFailure) = 0;
  // Inserts or overwrites the given keys with one permission; the player's other keys stay.
  virtual void UpdateUserData(std::map<std::string, std::string> data, Permission permission, Owner owner,
                              Success<Done> onSuccess, Failure onFailure) = 0;
  virtual void GetUserData(std::string playerId, Owner owner, Success<UserData> onSuccess, Failure onFailure) = 0;
  // Whether the signed-in player's own published firework is hidden (after reports, or by an operator), from
  // their read of their own data.
  virtual void GetOwnFireworkHidden(std::string ownPlayerId, Owner owner, Success<bool> onSuccess,
                                    Failure onFailure) = 0;
  // Reports the firework that player published; a player's report of the same firework counts once.
  virtual void ReportFirework(std::string playerId, Owner owner, Success<Done> onSuccess, Failure onFailure) = 0;
  // The data of up to 100 players at once, in the order asked, each once (another player's private keys left
  // out), with only the given keys (all when none are given); players the backend does not know are left out,
  // and those whose data did not fit in the answer are named in leftOut.
  virtual void GetUsersData(std::vector<std::string> playerIds, std::vector<std::string> keys, Owner owner,
                            Success<PlayersData> onSuccess, Failure onFailure) = 0;
  virtual void UpdateStatistics(std::vector<Statistic> statistics, Owner owner, Success<Done> onSuccess,
                                Failure onFailure) = 0;
  // UpdateUserData and UpdateStatistics in one step: both are stored, or neither.
  virtual void Publish(std::map<std::string, std::string> data, Permission permission,
                       std::vector<Statistic> statistics, Owner owner, Success<Done> onSuccess, Failure onFailure) = 0;
  // Value descending, then the most recent update first; max 1 … 100.
  virtual void GetLeaderboard(std::string name, int start, int max, Owner owner, Success<Leaderboard> onSuccess,
                              Failure onFailure) = 0;
  // Up to max entries around the player where the player is on the board, else the top max.
  virtual void GetLeaderboardAroundPlayer(std::string name, int max, Owner owner, Success<Leaderboard> onSuccess,
                                          Failure onFailure) = 0;
};

}  // namespace online
