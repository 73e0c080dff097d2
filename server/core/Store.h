// Storage behind the service: one Store per database, one StoreConnection per concurrent user of it.
// Implementations run only prepared statements. A connection is used by one thread at a time; failures throw
// StoreError, after which Broken() tells whether the connection can still be used.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Read: one consistent snapshot. Write: changes that commit together, durable once Commit returns.
enum class TransactionMode { Read, Write };

struct StoredUserData {
  std::string key;
  std::string value;
  bool isPublic = false;
};

struct TicketOwner {
  std::string playerId;
  std::int64_t expiresAt = 0;
};

struct StoredEntry {
  std::string playerId;
  std::string displayName;
  std::int32_t value = 0;
};

// Tells whether a board may have changed: differs after every committed write to the board's statistics or to
// any display name, wherever it was made.
struct BoardVersion {
  std::int64_t board = 0;
  std::int64_t names = 0;
  friend bool operator==(const BoardVersion&, const BoardVersion&) = default;
};

class StoreConnection {
 public:
  virtual ~StoreConnection() = default;

  virtual void Begin(TransactionMode mode) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual bool Broken() const = 0;
  virtual void Ping() = 0;

  // Accounts. InsertPlayer returns false when the player ID or the custom-ID hash is already taken.
  virtual std::optional<std::string> FindPlayerByCustomId(std::string_view customIdHash) = 0;
  virtual bool InsertPlayer(std::string_view playerId, std::string_view customIdHash, std::int64_t now) = 0;
  virtual bool PlayerExists(std::string_view playerId) = 0;
  // Inside a write transaction: holds the player's row until the end of it. False when there is no such player.
  virtual bool LockPlayer(std::string_view playerId) = 0;
  virtual void SetDisplayName(std::string_view playerId, std::string_view name) = 0;

  // Session tickets, by hash.
  virtual void InsertTicket(std::string_view ticketHash, std::string_view playerId, std::int64_t expiresAt) = 0;
  // The owner of a ticket that has not expired at `now`.
  virtual std::optional<TicketOwner> FindTicket(std::string_view ticketHash, std::int64_t now) = 0;
  virtual void DeleteExpiredTickets(std::int64_t now) = 0;
  // Keeps the `keep` tickets of the player that expire last.
  virtual void TrimTickets(std::string_view playerId, std::int64_t keep) = 0;

  // Per-player user data; Put inserts or overwrites one key.
  virtual void PutUserData(std::string_view playerId, std::string_view key, std::string_view value, bool isPublic,
                           std::int64_t now) = 0;
  virtual std::int64_t CountUserData(std::string_view playerId) = 0;
  // Ordered by key.
  virtual std::vector<StoredUserData> UserData(std::string_view playerId) = 0;

  // Statistics and their leaderboards. Put stamps the entry as the board's most recent update. Rank order is
  // value descending, then most recent update first.
  virtual void PutStatistic(std::string_view playerId, std::string_view name, std::int32_t value) = 0;
  virtual std::int64_t CountStatistics(std::string_view playerId) = 0;
  virtual std::vector<StoredEntry> BoardPage(std::string_view name, std::int64_t start, std::int64_t count) = 0;

  // Inside the write transaction that puts statistics of the board, in name order / that sets a display name.
  virtual void TouchBoard(std::string_view name) = 0;
  virtual void TouchNames() = 0;
  // The board's version now. Read first in a read transaction, it is never newer than the rows read after it.
  virtual BoardVersion ReadBoardVersion(std::string_view name) = 0;
};

class Store {
 public:
  virtual ~Store() = default;
  // A new connection to the database; throws StoreError when it cannot be opened.
  virtual std::unique_ptr<StoreConnection> Connect() = 0;
};

}  // namespace backend
