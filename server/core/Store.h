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

// A player's entry on a board, with the sequence numbers of the writes that put it there and that set the
// player's display name.
struct StoredEntry {
  std::string board;
  std::string playerId;
  std::string displayName;
  std::int32_t value = 0;
  std::int64_t seq = 0;
  std::int64_t nameSeq = 0;
};

struct StoredName {
  std::string playerId;
  std::string displayName;
  std::int64_t seq = 0;
};

// A player's standing with the operators: their published firework hidden (by reports or by an operator) and
// their account suspended.
struct Standing {
  bool hidden = false;
  bool suspended = false;
  friend bool operator==(const Standing&, const Standing&) = default;
};

struct ReportedPlayer {
  std::string playerId;
  std::int64_t reports = 0;
  Standing standing;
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
  // Returns the write's sequence number (below).
  virtual std::int64_t SetDisplayName(std::string_view playerId, std::string_view name) = 0;

  // Session tickets, by hash.
  virtual void InsertTicket(std::string_view ticketHash, std::string_view playerId, std::int64_t expiresAt) = 0;
  // The owner of a ticket that has not expired at `now`.
  virtual std::optional<TicketOwner> FindTicket(std::string_view ticketHash, std::int64_t now) = 0;
  virtual void DeleteExpiredTickets(std::int64_t now) = 0;
  // Keeps the `keep` tickets of the player that were issued last.
  virtual void TrimTickets(std::string_view playerId, std::int64_t keep) = 0;

  // Per-player user data; Put inserts or overwrites one key.
  virtual void PutUserData(std::string_view playerId, std::string_view key, std::string_view value, bool isPublic,
                           std::int64_t now) = 0;
  // Ordered by key.
  virtual std::vector<StoredUserData> UserData(std::string_view playerId) = 0;

  // Statistics and their leaderboards. Rank order is value descending, then most recent update first.
  //
  // Every write of a statistic or a display name takes the next number of one sequence, and writes commit in the
  // order of their numbers, so a reader that has seen everything up to a number misses nothing by asking for
  // what came after it.
  // Returns the write's sequence number.
  virtual std::int64_t PutStatistic(std::string_view playerId, std::string_view name, std::int32_t value) = 0;
  virtual std::int64_t CountStatistics(std::string_view playerId) = 0;
  // The number of the last committed write.
  virtual std::int64_t LastSequence() = 0;
  // The whole board, in rank order.
  virtual std::vector<StoredEntry> Board(std::string_view name) = 0;
  // Entries and display names written after `seq`, in sequence order.
  virtual std::vector<StoredEntry> EntriesSince(std::int64_t seq) = 0;
  virtual std::vector<StoredName> NamesSince(std::int64_t seq) = 0;

  // Moderation. AddReport is false when the reporter had reported the player before.
  virtual bool AddReport(std::string_view playerId, std::string_view reporterId, std::int64_t now) = 0;
  virtual std::int64_t CountReports(std::string_view playerId) = 0;
  virtual void ClearReports(std::string_view playerId) = 0;
  virtual Standing StandingOf(std::string_view playerId) = 0;
  virtual void SetStanding(std::string_view playerId, const Standing& standing) = 0;
  // Players with reports, hidden or suspended: the most reported first, at most `max`.
  virtual std::vector<ReportedPlayer> Reported(std::int64_t max) = 0;
  virtual void DeleteTickets(std::string_view playerId) = 0;
  // Keeps a line of what an operator or the reports did to a player.
  virtual void LogModeration(std::int64_t now, std::string_view action, std::string_view playerId) = 0;

  // A tiny write that tells whether the store takes writes.
  virtual void MarkHealthy(std::int64_t now) = 0;
};

class Store {
 public:
  virtual ~Store() = default;
  // A new connection to the database; throws StoreError when it cannot be opened.
  virtual std::unique_ptr<StoreConnection> Connect() = 0;
};

}  // namespace backend
