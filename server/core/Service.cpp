/*
 * Carries out the backend's calls: sign-in, user data, statistics, leaderboards, reports,
 * moderation and the health check. A call usually checks its input against the limits first, then
 * runs a body inside Guarded that takes a pooled connection, opens a transaction, works on the
 * store and commits. Refusals inside a body return before the commit, so what was written up to
 * there is not committed. The in-memory boards learn of statistics and names after the commit.
 * Tickets are looked up in a cache ahead of the store, and a player's standing decides what others
 * see of it.
 */
#include "server/core/Service.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "server/core/Crypto.h"
#include "server/core/Text.h"
#include "server/core/Transaction.h"

namespace backend {

namespace {

constexpr std::size_t PLAYER_ID_BYTES = 8;
constexpr std::size_t TICKET_BYTES = 32;
constexpr int PLAYER_ID_ATTEMPTS = 4;
// Allowed besides ASCII letters and digits in user-data keys, statistic names and board names. A
// statistic's name is also its board's name, so the two must accept the same characters.
constexpr std::string_view NAME_EXTRA = "_-.";

Error Invalid(std::string message) { return {ErrorCode::InvalidRequest, std::move(message)}; }

// Custom IDs are hashed with a prefix of their own so a hash can never be confused with a ticket's.
std::string CustomIdHash(std::string_view customId) { return Sha256Hex("custom-id:" + std::string(customId)); }
std::string TicketHash(std::string_view ticket) { return Sha256Hex("session-ticket:" + std::string(ticket)); }

// A hidden firework, and everything a suspended player published, is shown to nobody but its owner.
bool Withheld(const Standing& standing) { return standing.hidden || standing.suspended; }

// What a caller may see of a player's rows: all of its own, only the public ones of another player.
UserData Visible(const std::vector<StoredUserData>& rows, bool own) {
  UserData data;
  for (const auto& row : rows) {
    if (!own && !row.isPublic) continue;
    data.emplace(row.key, UserDataValue{row.value, row.isPublic ? Permission::Public : Permission::Private});
  }
  return data;
}

}  // namespace

Service::Service(std::shared_ptr<Store> store) : Service(std::move(store), Options{}) {}

// Members are initialised in the order the class declares them, so options_ has to stand ahead of
// tickets_ and boards_, whose initialisers read its limits.
Service::Service(std::shared_ptr<Store> store, Options options)
    : pool_(std::move(store)),
      options_(std::move(options)),
      tickets_(options_.limits.ticketCacheSeconds, options_.limits.ticketCacheEntries),
      boards_(options_.limits.leaderboardBoards,
              std::chrono::milliseconds(options_.limits.leaderboardRefreshMilliseconds)) {}

std::int64_t Service::Now() const {
  if (options_.clock) return options_.clock();
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Turns a std::exception into an Internal error with a fixed text; the exception's own message
// goes to onInternalError. The return type is the body's, which must be constructible from Error,
// so the lambdas spell out a Result return type.
template <class F>
auto Service::Guarded(F&& body) -> decltype(body()) {
  try {
    return body();
  } catch (const std::exception& e) {
    if (options_.onInternalError) options_.onInternalError(e.what());
    return Error{ErrorCode::Internal, "the service failed; try again later"};
  }
}

Result<LoginResponse> Service::LoginWithCustomId(const LoginRequest& request) {
  const Limits& limits = options_.limits;
  if (request.customId.size() < limits.customIdMinLength ||
      !IsAsciiName(request.customId, limits.customIdMaxLength, "-_")) {
    return Invalid("custom_id must be " + std::to_string(limits.customIdMinLength) + " to " +
                   std::to_string(limits.customIdMaxLength) + " ASCII letters, digits, '-' or '_'");
  }
  return Guarded([&]() -> Result<LoginResponse> {
    const std::string idHash = CustomIdHash(request.customId);
    const std::int64_t now = Now();
    auto db = pool_.Acquire();
    Transaction tx(*db, TransactionMode::Write);
    LoginResponse response;
    if (auto found = db->FindPlayerByCustomId(idHash)) {
      if (db->StandingOf(*found).suspended) return Error{ErrorCode::Unauthorized, "this account is suspended"};
      response.playerId = std::move(*found);
    } else if (!request.createAccount) {
      return Error{ErrorCode::NotFound, "no account has this custom_id"};
    } else {
      // InsertPlayer can refuse because the random ID is taken or because another sign-in just
      // stored the same custom-ID hash. The lookup tells the two apart: if the hash is found, that
      // player is used and newlyCreated stays false; if not, the loop tries another ID, four times
      // at most.
      for (int attempt = 0; attempt < PLAYER_ID_ATTEMPTS && response.playerId.empty(); ++attempt) {
        std::string playerId = RandomHex(PLAYER_ID_BYTES);
        if (db->InsertPlayer(playerId, idHash, now)) {
          response.playerId = std::move(playerId);
          response.newlyCreated = true;
        } else if (auto raced = db->FindPlayerByCustomId(idHash)) {
          response.playerId = std::move(*raced);  // created by a concurrent sign-in
        }
      }
      if (response.playerId.empty()) throw StoreError("no free player ID");
    }
    response.sessionTicket = RandomHex(TICKET_BYTES);
    // Order matters: expired tickets go first, then the new one is stored, then the count is
    // trimmed, so the new ticket is part of the number kept.
    db->DeleteExpiredTickets(now);
    db->InsertTicket(TicketHash(response.sessionTicket), response.playerId, now + limits.ticketLifetimeSeconds);
    db->TrimTickets(response.playerId, limits.ticketsPerPlayer);
    tx.Commit();
    if (response.newlyCreated) ++accountsCreated_;
    return response;
  });
}

// A missing, malformed, unknown or expired ticket gets the same answer, so the reply does not tell
// which it was. The form is tested before hashing, then the cache is asked, and the store is read
// when the cache has no entry.
Result<Caller> Service::Authenticate(std::string_view sessionTicket) {
  const Error rejected{ErrorCode::Unauthorized, "the session ticket is missing, unknown or expired"};
  if (!IsLowerHex(sessionTicket, TICKET_BYTES * 2)) return rejected;
  return Guarded([&]() -> Result<Caller> {
    const std::string hash = TicketHash(sessionTicket);
    const std::int64_t now = Now();
    if (auto playerId = tickets_.Find(hash, now)) return Caller(std::move(*playerId));
    auto db = pool_.Acquire();
    auto owner = db->FindTicket(hash, now);
    if (!owner || db->StandingOf(owner->playerId).suspended) return rejected;
    // Reached when the ticket was found and its owner is not suspended, so refusals are not
    // cached. It must come before the next line, which moves the player ID out of owner.
    tickets_.Remember(hash, *owner, now);
    return Caller(std::move(owner->playerId));
  });
}

Result<std::string> Service::UpdateDisplayName(const Caller& caller, std::string_view displayName) {
  const auto length = Utf8Length(displayName);
  const std::size_t max = options_.limits.displayNameMaxChars;
  // An absent length has to be tested before it is dereferenced. The limit counts code points, not
  // bytes: 25 letters of two bytes each are 50 bytes and pass the length test.
  if (!length || *length == 0 || *length > max || !IsShowableText(displayName)) {
    return Invalid("display_name must be 1 to " + std::to_string(max) + " characters without control characters");
  }
  return Guarded([&]() -> Result<std::string> {
    auto db = pool_.Acquire();
    Transaction tx(*db, TransactionMode::Write);
    if (!db->LockPlayer(caller.playerId())) return Error{ErrorCode::NotFound, "the player no longer exists"};
    // The sequence number of this write goes to Renamed, which ignores it when a newer name is
    // already held. The boards are told after the commit, so a name whose commit fails is not
    // shown.
    const std::int64_t seq = db->SetDisplayName(caller.playerId(), displayName);
    tx.Commit();
    boards_.Renamed({caller.playerId(), std::string(displayName), seq});
    return std::string(displayName);
  });
}

namespace {

std::optional<Error> CheckUserData(const Limits& limits, const std::map<std::string, std::string>& data,
                                   bool isPublic) {
  if (data.size() > limits.keysPerPlayer) {
    return Invalid("at most " + std::to_string(limits.keysPerPlayer) + " keys per player");
  }
  // By default 10000 bytes for private values and 4096 for public ones, so a value of 5000 bytes
  // passes as private and gets PayloadTooLarge as public.
  const std::size_t valueMax = isPublic ? limits.publicValueMaxBytes : limits.valueMaxBytes;
  for (const auto& [key, value] : data) {
    if (!IsAsciiName(key, limits.nameMaxLength, NAME_EXTRA)) {
      return Invalid("keys must be 1 to " + std::to_string(limits.nameMaxLength) +
                     " ASCII letters, digits, '_', '-' or '.'");
    }
    if (value.size() > valueMax) {
      return Error{ErrorCode::PayloadTooLarge, std::string(isPublic ? "public values" : "values") +
                                                   " must be at most " + std::to_string(valueMax) + " bytes"};
    }
    if (isPublic ? !IsShowableText(value) : !IsStorableText(value)) {
      return Invalid(isPublic ? "public values must be UTF-8 without control characters"
                              : "values must be UTF-8 without NUL");
    }
  }
  return std::nullopt;
}

// Keys and values of a player's public rows together.
std::size_t PublicBytes(const std::vector<StoredUserData>& rows) {
  std::size_t bytes = 0;
  for (const auto& row : rows) {
    if (row.isPublic) bytes += row.key.size() + row.value.size();
  }
  return bytes;
}

// The keys a batch read asks for: empty (all), or names of the key form, at most keysPerPlayer.
std::optional<Error> CheckKeyFilter(const Limits& limits, const std::vector<std::string>& keys) {
  if (keys.size() > limits.keysPerPlayer) {
    return Invalid("keys may name at most " + std::to_string(limits.keysPerPlayer) + " keys");
  }
  for (const auto& key : keys) {
    if (!IsAsciiName(key, limits.nameMaxLength, NAME_EXTRA)) return Invalid("keys must name keys of the key form");
  }
  return std::nullopt;
}

// Only the asked keys of `data`; all of them when none are asked.
UserData Filtered(UserData data, const std::vector<std::string>& keys) {
  if (keys.empty()) return data;
  UserData kept;
  for (const auto& key : keys) {
    // extract moves the map node instead of copying the value. A key asked twice is no longer in
    // data the second time and is skipped.
    if (auto found = data.find(key); found != data.end()) kept.insert(data.extract(found));
  }
  return kept;
}

std::size_t DataBytes(const UserData& data) {
  std::size_t bytes = 0;
  for (const auto& [key, entry] : data) bytes += key.size() + entry.value.size();
  return bytes;
}

std::optional<Error> CheckStatistics(const Limits& limits, const std::vector<StatisticUpdate>& statistics) {
  if (statistics.size() > limits.statisticsPerPlayer) {
    return Invalid("at most " + std::to_string(limits.statisticsPerPlayer) + " statistics per player");
  }
  std::set<std::string_view> names;
  for (const auto& statistic : statistics) {
    if (!IsAsciiName(statistic.name, limits.nameMaxLength, NAME_EXTRA)) {
      return Invalid("statistic names must be 1 to " + std::to_string(limits.nameMaxLength) +
                     " ASCII letters, digits, '_', '-' or '.'");
    }
    if (!names.insert(statistic.name).second) return Invalid("each statistic may appear once");
  }
  return std::nullopt;
}

const Error PLAYER_GONE{ErrorCode::NotFound, "the player no longer exists"};

}  // namespace

// Writes first and counts afterwards, so the limits apply to stored and new rows together: with 30
// keys stored, two new ones make 32 and pass, while three make 33 and are refused. The caller must
// have a write transaction open and must not commit when an error comes back.
std::optional<Error> Service::PutUserData(StoreConnection& db, const Caller& caller,
                                          const std::map<std::string, std::string>& data, bool isPublic) {
  const std::int64_t now = Now();
  for (const auto& [key, value] : data) db.PutUserData(caller.playerId(), key, value, isPublic, now);
  const Limits& limits = options_.limits;
  const auto rows = db.UserData(caller.playerId());
  if (rows.size() > limits.keysPerPlayer) {
    return Invalid("at most " + std::to_string(limits.keysPerPlayer) + " keys per player");
  }
  // Keys count too: eight public values of 4096 bytes are already 32768, the default limit, so
  // their keys take them over it.
  if (PublicBytes(rows) > limits.publicBytesPerPlayer) {
    return Error{ErrorCode::PayloadTooLarge, "public data must be at most " +
                                                 std::to_string(limits.publicBytesPerPlayer) +
                                                 " bytes a player, keys and values together"};
  }
  return std::nullopt;
}

std::optional<Error> Service::PutStatistics(StoreConnection& db, const Caller& caller,
                                            const std::vector<StatisticUpdate>& statistics,
                                            std::vector<StoredEntry>& written) {
  for (const auto& statistic : statistics) {
    const std::int64_t seq = db.PutStatistic(caller.playerId(), statistic.name, statistic.value);
    // The display name stays empty and its sequence 0, because Wrote fills both from the player it
    // holds.
    written.push_back({statistic.name, caller.playerId(), {}, statistic.value, seq, 0});
  }
  const Limits& limits = options_.limits;
  if (db.CountStatistics(caller.playerId()) > static_cast<std::int64_t>(limits.statisticsPerPlayer)) {
    return Invalid("at most " + std::to_string(limits.statisticsPerPlayer) + " statistics per player");
  }
  return std::nullopt;
}

Result<Done> Service::UpdateUserData(const Caller& caller, const std::map<std::string, std::string>& data,
                                     Permission permission) {
  const bool isPublic = permission == Permission::Public;
  if (auto error = CheckUserData(options_.limits, data, isPublic)) return *error;
  if (data.empty()) return Done{};
  return Guarded([&]() -> Result<Done> {
    auto db = pool_.Acquire();
    Transaction tx(*db, TransactionMode::Write);
    if (!db->LockPlayer(caller.playerId())) return PLAYER_GONE;
    if (auto error = PutUserData(*db, caller, data, isPublic)) return *error;
    tx.Commit();
    return Done{};
  });
}

Result<UserData> Service::GetUserData(const Caller& caller, std::string_view playerId) {
  const Error unknown{ErrorCode::NotFound, "no such player"};
  if (!IsLowerHex(playerId, PLAYER_ID_BYTES * 2)) return unknown;
  return Guarded([&]() -> Result<UserData> {
    auto db = pool_.Acquire();
    const auto rows = db->UserData(playerId);
    if (rows.empty() && !db->PlayerExists(playerId)) return unknown;
    const bool own = playerId == caller.playerId();
    // Withheld data reads as empty, the same as a player with no public rows, so the caller is not
    // told of the hiding.
    if (!own && Withheld(db->StandingOf(playerId))) return UserData{};
    return Visible(rows, own);
  });
}

Result<PlayersData> Service::GetUsersData(const Caller& caller, const std::vector<std::string>& playerIds,
                                          const std::vector<std::string>& keys) {
  const Limits& limits = options_.limits;
  if (playerIds.empty() || playerIds.size() > limits.userDataBatchMax) {
    return Invalid("player_ids must name 1 to " + std::to_string(limits.userDataBatchMax) + " players");
  }
  for (const auto& id : playerIds) {
    if (!IsLowerHex(id, PLAYER_ID_BYTES * 2)) return Invalid("player IDs are 16 lower-case hex digits");
  }
  if (auto error = CheckKeyFilter(limits, keys)) return *error;
  return Guarded([&]() -> Result<PlayersData> {
    auto db = pool_.Acquire();
    // One read transaction for the whole batch, so the rows and standings of its players come from
    // the same state of the store.
    Transaction tx(*db, TransactionMode::Read);
    PlayersData out;
    std::set<std::string_view> asked;
    std::size_t bytes = 0;
    for (const auto& id : playerIds) {
      // A repeated ID is answered once, at its first place. Unknown and withheld players are
      // passed over without a note; leftOut is for size alone.
      if (!asked.insert(id).second) continue;
      const auto rows = db->UserData(id);
      if (rows.empty() && !db->PlayerExists(id)) continue;
      const bool own = id == caller.playerId();
      if (!own && Withheld(db->StandingOf(id))) continue;
      UserData data = Filtered(Visible(rows, own), keys);
      const std::size_t size = DataBytes(data);
      // The loop goes on after a player that does not fit, so a later, smaller one may still be
      // added: at 1000000 bytes used, 60000 more exceed the default 1048576, but 10000 after that
      // fit.
      if (bytes + size > limits.batchAnswerMaxBytes) {
        out.leftOut.push_back(id);
        continue;
      }
      bytes += size;
      out.players.push_back({id, std::move(data)});
    }
    tx.Commit();
    return out;
  });
}

Result<Done> Service::UpdateStatistics(const Caller& caller, const std::vector<StatisticUpdate>& statistics) {
  if (auto error = CheckStatistics(options_.limits, statistics)) return *error;
  if (statistics.empty()) return Done{};
  return Guarded([&]() -> Result<Done> {
    auto db = pool_.Acquire();
    Transaction tx(*db, TransactionMode::Write);
    if (!db->LockPlayer(caller.playerId())) return PLAYER_GONE;
    std::vector<StoredEntry> written;
    if (auto error = PutStatistics(*db, caller, statistics, written)) return *error;
    tx.Commit();
    for (const auto& entry : written) boards_.Wrote(entry);
    return Done{};
  });
}

// One transaction covers data and statistics, so a refusal of either leaves both uncommitted. Both
// parts are checked before a connection is taken.
Result<Done> Service::Publish(const Caller& caller, const std::map<std::string, std::string>& data,
                              Permission permission, const std::vector<StatisticUpdate>& statistics) {
  const bool isPublic = permission == Permission::Public;
  if (auto error = CheckUserData(options_.limits, data, isPublic)) return *error;
  if (auto error = CheckStatistics(options_.limits, statistics)) return *error;
  if (data.empty() && statistics.empty()) return Done{};
  return Guarded([&]() -> Result<Done> {
    auto db = pool_.Acquire();
    Transaction tx(*db, TransactionMode::Write);
    if (!db->LockPlayer(caller.playerId())) return PLAYER_GONE;
    if (auto error = PutUserData(*db, caller, data, isPublic)) return *error;
    std::vector<StoredEntry> written;
    if (auto error = PutStatistics(*db, caller, statistics, written)) return *error;
    tx.Commit();
    for (const auto& entry : written) boards_.Wrote(entry);
    return Done{};
  });
}

namespace {

std::optional<Error> CheckBoardRead(const Limits& limits, std::string_view name, std::int64_t max) {
  if (!IsAsciiName(name, limits.nameMaxLength, NAME_EXTRA)) return Invalid("unknown leaderboard name form");
  // Cut and the centring in Read count on a max of at least 1.
  if (max < 1 || max > limits.leaderboardMaxEntries) {
    return Invalid("max must be 1 to " + std::to_string(limits.leaderboardMaxEntries));
  }
  return std::nullopt;
}

}  // namespace

Result<std::vector<LeaderboardEntry>> Service::GetLeaderboard(const Caller&, std::string_view name, std::int64_t start,
                                                              std::int64_t max) {
  if (auto error = CheckBoardRead(options_.limits, name, max)) return *error;
  // Cut turns start into an unsigned position, where -1 would become a huge number. A start past
  // the end is no error and gives an empty list.
  if (start < 0) return Invalid("start must not be negative");
  return Guarded([&]() -> Result<std::vector<LeaderboardEntry>> {
    // No transaction is opened here, because a refresh inside Page opens its own on this
    // connection.
    auto db = pool_.Acquire();
    return boards_.Page(*db, name, start, max);
  });
}

Result<std::vector<LeaderboardEntry>> Service::GetLeaderboardAroundCaller(const Caller& caller, std::string_view name,
                                                                          std::int64_t max) {
  if (auto error = CheckBoardRead(options_.limits, name, max)) return *error;
  return Guarded([&]() -> Result<std::vector<LeaderboardEntry>> {
    auto db = pool_.Acquire();
    return boards_.Around(*db, name, caller.playerId(), max);
  });
}

Result<Done> Service::ReportFirework(const Caller& caller, std::string_view playerId) {
  if (!IsLowerHex(playerId, PLAYER_ID_BYTES * 2)) return Error{ErrorCode::NotFound, "no such player"};
  if (playerId == caller.playerId()) return Invalid("a player cannot report their own firework");
  return Guarded([&]() -> Result<Done> {
    auto db = pool_.Acquire();
    Transaction tx(*db, TransactionMode::Write);
    if (!db->LockPlayer(playerId)) return Error{ErrorCode::NotFound, "no such player"};
    if (db->AddReport(playerId, caller.playerId(), Now())) {
      Standing standing = db->StandingOf(playerId);
      // With the default of 5, the fifth report hides the firework and logs it. Later reports find
      // hidden set and change nothing more, so the log gets one line per hiding.
      if (!standing.hidden && db->CountReports(playerId) >= options_.limits.reportsToHide) {
        standing.hidden = true;
        db->SetStanding(playerId, standing);
        db->LogModeration(Now(), "hidden by reports", playerId);
      }
    }
    tx.Commit();
    return Done{};
  });
}

Result<bool> Service::OwnFireworkHidden(const Caller& caller) {
  return Guarded([&]() -> Result<bool> {
    auto db = pool_.Acquire();
    return Withheld(db->StandingOf(caller.playerId()));
  });
}

// Hidden and suspended are separate flags and an action changes one of them: restoring a suspended
// player leaves its rows withheld from others. The standing and the log line share one
// transaction.
Result<Done> Service::Moderate(Moderation action, std::string_view playerId) {
  return Guarded([&]() -> Result<Done> {
    auto db = pool_.Acquire();
    Transaction tx(*db, TransactionMode::Write);
    if (!db->LockPlayer(playerId)) return Error{ErrorCode::NotFound, "no such player"};
    Standing standing = db->StandingOf(playerId);
    const char* logged = "";
    switch (action) {
      case Moderation::Hide:
        standing.hidden = true;
        logged = "hidden by an operator";
        break;
      case Moderation::Restore:
        standing.hidden = false;
        // Without clearing, the old count would still be at the limit and the next new report
        // would hide the firework again.
        db->ClearReports(playerId);
        logged = "restored by an operator";
        break;
      case Moderation::Suspend:
        standing.suspended = true;
        db->DeleteTickets(playerId);
        logged = "suspended by an operator";
        break;
      case Moderation::Unsuspend:
        standing.suspended = false;
        logged = "unsuspended by an operator";
        break;
    }
    db->SetStanding(playerId, standing);
    db->LogModeration(Now(), logged, playerId);
    tx.Commit();
    return Done{};
  });
}

Result<std::vector<ReportedPlayer>> Service::Reported(std::int64_t max) {
  return Guarded([&]() -> Result<std::vector<ReportedPlayer>> {
    auto db = pool_.Acquire();
    return db->Reported(max);
  });
}

// The lock is held through the probe, so checks arriving meanwhile wait and, within the interval,
// repeat its outcome. The steady clock keeps that interval right when the system time is changed.
Health Service::CheckHealth() {
  const std::lock_guard lock(health_);
  const auto now = std::chrono::steady_clock::now();
  // With the default of 1000 ms, the outcome of a probe at 0 ms is repeated at 400 ms and renewed
  // at 1000 ms. The first check has no earlier time and probes.
  if (healthCheckedAt_ &&
      now - *healthCheckedAt_ < std::chrono::milliseconds(options_.limits.healthCheckMilliseconds)) {
    return lastHealth_;
  }
  // Set to the worst outcome first and raised step by step, so when a call throws, the value left
  // behind tells how far the probe came: a failed Ping leaves Down, a failed write leaves
  // CannotWrite.
  lastHealth_ = Health::Down;
  try {
    auto db = pool_.Acquire();
    db->Ping();
    lastHealth_ = Health::CannotWrite;
    Transaction tx(*db, TransactionMode::Write);
    db->MarkHealthy(Now());
    tx.Commit();
    lastHealth_ = Health::Ok;
  } catch (const std::exception& e) {
    if (options_.onInternalError) options_.onInternalError(e.what());
  }
  healthCheckedAt_ = now;
  return lastHealth_;
}

}  // namespace backend
