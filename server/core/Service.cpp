#include "server/core/Service.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <set>

#include "server/core/Crypto.h"
#include "server/core/Text.h"
#include "server/core/Transaction.h"

namespace backend {

namespace {

constexpr std::size_t PLAYER_ID_BYTES = 8;
constexpr std::size_t TICKET_BYTES = 32;
constexpr int PLAYER_ID_ATTEMPTS = 4;
constexpr std::string_view NAME_EXTRA = "_-.";

Error Invalid(std::string message) { return {ErrorCode::InvalidRequest, std::move(message)}; }

// Custom IDs are hashed with a prefix of their own so a hash can never be confused with a ticket's.
std::string CustomIdHash(std::string_view customId) { return Sha256Hex("custom-id:" + std::string(customId)); }
std::string TicketHash(std::string_view ticket) { return Sha256Hex("session-ticket:" + std::string(ticket)); }

}  // namespace

Service::Service(std::shared_ptr<Store> store) : Service(std::move(store), Options{}) {}

Service::Service(std::shared_ptr<Store> store, Options options)
    : pool_(std::move(store)),
      options_(std::move(options)),
      tickets_(options_.limits.ticketCacheSeconds, options_.limits.ticketCacheEntries),
      boards_(options_.limits.leaderboardCacheBoards) {}

std::int64_t Service::Now() const {
  if (options_.clock) return options_.clock();
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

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
      response.playerId = std::move(*found);
    } else if (!request.createAccount) {
      return Error{ErrorCode::NotFound, "no account has this custom_id"};
    } else {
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
    db->DeleteExpiredTickets(now);
    db->InsertTicket(TicketHash(response.sessionTicket), response.playerId, now + limits.ticketLifetimeSeconds);
    db->TrimTickets(response.playerId, limits.ticketsPerPlayer);
    tx.Commit();
    return response;
  });
}

Result<Caller> Service::Authenticate(std::string_view sessionTicket) {
  const Error rejected{ErrorCode::Unauthorized, "the session ticket is missing, unknown or expired"};
  if (!IsLowerHex(sessionTicket, TICKET_BYTES * 2)) return rejected;
  return Guarded([&]() -> Result<Caller> {
    const std::string hash = TicketHash(sessionTicket);
    const std::int64_t now = Now();
    if (auto playerId = tickets_.Find(hash, now)) return Caller(std::move(*playerId));
    auto db = pool_.Acquire();
    auto owner = db->FindTicket(hash, now);
    if (!owner) return rejected;
    tickets_.Remember(hash, *owner, now);
    return Caller(std::move(owner->playerId));
  });
}

Result<std::string> Service::UpdateDisplayName(const Caller& caller, std::string_view displayName) {
  const auto length = Utf8Length(displayName);
  const std::size_t max = options_.limits.displayNameMaxChars;
  if (!length || *length == 0 || *length > max || !IsShowableText(displayName)) {
    return Invalid("display_name must be 1 to " + std::to_string(max) + " characters without control characters");
  }
  return Guarded([&]() -> Result<std::string> {
    auto db = pool_.Acquire();
    Transaction tx(*db, TransactionMode::Write);
    db->SetDisplayName(caller.playerId(), displayName);
    db->TouchNames();
    tx.Commit();
    return std::string(displayName);
  });
}

Result<Done> Service::UpdateUserData(const Caller& caller, const std::map<std::string, std::string>& data,
                                     Permission permission) {
  const Limits& limits = options_.limits;
  const bool isPublic = permission == Permission::Public;
  if (data.size() > limits.keysPerPlayer) {
    return Invalid("at most " + std::to_string(limits.keysPerPlayer) + " keys per player");
  }
  for (const auto& [key, value] : data) {
    if (!IsAsciiName(key, limits.nameMaxLength, NAME_EXTRA)) {
      return Invalid("keys must be 1 to " + std::to_string(limits.nameMaxLength) +
                     " ASCII letters, digits, '_', '-' or '.'");
    }
    if (value.size() > limits.valueMaxBytes) {
      return Invalid("values must be at most " + std::to_string(limits.valueMaxBytes) + " bytes");
    }
    if (isPublic ? !IsShowableText(value) : !IsStorableText(value)) {
      return Invalid(isPublic ? "public values must be UTF-8 without control characters"
                              : "values must be UTF-8 without NUL");
    }
  }
  if (data.empty()) return Done{};
  return Guarded([&]() -> Result<Done> {
    const std::int64_t now = Now();
    auto db = pool_.Acquire();
    Transaction tx(*db, TransactionMode::Write);
    if (!db->LockPlayer(caller.playerId())) return Error{ErrorCode::NotFound, "the player no longer exists"};
    for (const auto& [key, value] : data) db->PutUserData(caller.playerId(), key, value, isPublic, now);
    if (db->CountUserData(caller.playerId()) > static_cast<std::int64_t>(limits.keysPerPlayer)) {
      return Invalid("at most " + std::to_string(limits.keysPerPlayer) + " keys per player");
    }
    tx.Commit();
    return Done{};
  });
}

Result<UserData> Service::GetUserData(const Caller& caller, std::string_view playerId) {
  const Error unknown{ErrorCode::NotFound, "no such player"};
  if (!IsLowerHex(playerId, PLAYER_ID_BYTES * 2)) return unknown;
  return Guarded([&]() -> Result<UserData> {
    auto db = pool_.Acquire();
    const bool own = playerId == caller.playerId();
    const auto rows = db->UserData(playerId);
    if (rows.empty() && !db->PlayerExists(playerId)) return unknown;
    UserData data;
    for (const auto& row : rows) {
      if (!own && !row.isPublic) continue;
      data.emplace(row.key, UserDataValue{row.value, row.isPublic ? Permission::Public : Permission::Private});
    }
    return data;
  });
}

Result<Done> Service::UpdateStatistics(const Caller& caller, const std::vector<StatisticUpdate>& statistics) {
  const Limits& limits = options_.limits;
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
  if (statistics.empty()) return Done{};
  return Guarded([&]() -> Result<Done> {
    auto db = pool_.Acquire();
    Transaction tx(*db, TransactionMode::Write);
    if (!db->LockPlayer(caller.playerId())) return Error{ErrorCode::NotFound, "the player no longer exists"};
    for (const auto& statistic : statistics) db->PutStatistic(caller.playerId(), statistic.name, statistic.value);
    if (db->CountStatistics(caller.playerId()) > static_cast<std::int64_t>(limits.statisticsPerPlayer)) {
      return Invalid("at most " + std::to_string(limits.statisticsPerPlayer) + " statistics per player");
    }
    for (const auto name : names) db->TouchBoard(name);
    tx.Commit();
    return Done{};
  });
}

namespace {

std::optional<Error> CheckBoardRead(const Limits& limits, std::string_view name, std::int64_t max) {
  if (!IsAsciiName(name, limits.nameMaxLength, NAME_EXTRA)) return Invalid("unknown leaderboard name form");
  if (max < 1 || max > limits.leaderboardMaxEntries) {
    return Invalid("max must be 1 to " + std::to_string(limits.leaderboardMaxEntries));
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<const BoardSnapshot> Service::Board(StoreConnection& db, std::string_view name) {
  if (auto board = boards_.Find(name, db.ReadBoardVersion(name))) return board;
  const std::lock_guard lock(rebuilding_);
  Transaction tx(db, TransactionMode::Read);
  const BoardVersion version = db.ReadBoardVersion(name);
  auto board = boards_.Find(name, version);  // read by another caller while this one waited
  if (!board) {
    board =
        std::make_shared<const BoardSnapshot>(version, db.BoardPage(name, 0, std::numeric_limits<std::int64_t>::max()));
    // Any name can be asked for: only boards someone has written take a place.
    if (!board->empty()) boards_.Keep(name, board);
  }
  tx.Commit();
  return board;
}

Result<BoardWindow> Service::LeaderboardPage(const Caller&, std::string_view name, std::int64_t start,
                                             std::int64_t max) {
  if (auto error = CheckBoardRead(options_.limits, name, max)) return *error;
  if (start < 0) return Invalid("start must not be negative");
  return Guarded([&]() -> Result<BoardWindow> {
    auto db = pool_.Acquire();
    auto board = Board(*db, name);
    const BoardRange range = board->Page(start, max);
    return BoardWindow{std::move(board), range};
  });
}

Result<BoardWindow> Service::LeaderboardAroundCaller(const Caller& caller, std::string_view name, std::int64_t max) {
  if (auto error = CheckBoardRead(options_.limits, name, max)) return *error;
  return Guarded([&]() -> Result<BoardWindow> {
    auto db = pool_.Acquire();
    auto board = Board(*db, name);
    const BoardRange range = board->Around(caller.playerId(), max);
    return BoardWindow{std::move(board), range};
  });
}

namespace {

Result<std::vector<LeaderboardEntry>> EntriesOf(const Result<BoardWindow>& window) {
  if (!window) return window.error();
  return window.value().Entries();
}

}  // namespace

Result<std::vector<LeaderboardEntry>> Service::GetLeaderboard(const Caller& caller, std::string_view name,
                                                              std::int64_t start, std::int64_t max) {
  return EntriesOf(LeaderboardPage(caller, name, start, max));
}

Result<std::vector<LeaderboardEntry>> Service::GetLeaderboardAroundCaller(const Caller& caller, std::string_view name,
                                                                          std::int64_t max) {
  return EntriesOf(LeaderboardAroundCaller(caller, name, max));
}

bool Service::Healthy() {
  try {
    auto db = pool_.Acquire();
    db->Ping();
    return true;
  } catch (const std::exception& e) {
    if (options_.onInternalError) options_.onInternalError(e.what());
    return false;
  }
}

}  // namespace backend
