#include "server/sqlite/SqliteStore.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace backend {

namespace {

constexpr int BUSY_TIMEOUT_MS = 10000;

// One transaction: a fresh store waits for the disk once, not once per table and index.
constexpr const char* SCHEMA = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS players (
  player_id TEXT PRIMARY KEY,
  custom_id_hash TEXT NOT NULL UNIQUE,
  display_name TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS tickets (
  ticket_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (player_id),
  expires_at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS tickets_by_expiry ON tickets (expires_at);
CREATE INDEX IF NOT EXISTS tickets_by_player ON tickets (player_id, expires_at);
CREATE TABLE IF NOT EXISTS user_data (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  is_public INTEGER NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (player_id, key)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS statistics (
  name TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players (player_id),
  value INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  PRIMARY KEY (name, player_id)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS statistics_by_rank ON statistics (name, value DESC, seq DESC);
CREATE INDEX IF NOT EXISTS statistics_by_player ON statistics (player_id);
CREATE TABLE IF NOT EXISTS update_sequence (id INTEGER PRIMARY KEY CHECK (id = 1), value INTEGER NOT NULL);
INSERT OR IGNORE INTO update_sequence VALUES (1, 0);
COMMIT;
)sql";

enum Sql {
  BEGIN_READ,
  BEGIN_WRITE,
  COMMIT,
  ROLLBACK,
  PING,
  FIND_BY_CUSTOM_ID,
  INSERT_PLAYER,
  PLAYER_EXISTS,
  SET_DISPLAY_NAME,
  INSERT_TICKET,
  FIND_BY_TICKET,
  DELETE_EXPIRED,
  TRIM_TICKETS,
  PUT_USER_DATA,
  COUNT_USER_DATA,
  USER_DATA,
  NEXT_SEQ,
  PUT_STATISTIC,
  COUNT_STATISTICS,
  BOARD_PAGE,
  SQL_COUNT
};

constexpr std::array<const char*, SQL_COUNT> STATEMENTS = {
    "BEGIN DEFERRED",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SELECT 1",
    "SELECT player_id FROM players WHERE custom_id_hash = ?1",
    "INSERT INTO players (player_id, custom_id_hash, created_at) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING",
    "SELECT 1 FROM players WHERE player_id = ?1",
    "UPDATE players SET display_name = ?2 WHERE player_id = ?1",
    "INSERT INTO tickets (ticket_hash, player_id, expires_at) VALUES (?1, ?2, ?3)",
    "SELECT player_id, expires_at FROM tickets WHERE ticket_hash = ?1 AND expires_at > ?2",
    "DELETE FROM tickets WHERE expires_at <= ?1",
    "DELETE FROM tickets WHERE player_id = ?1 AND ticket_hash NOT IN "
    "(SELECT ticket_hash FROM tickets WHERE player_id = ?1 ORDER BY expires_at DESC LIMIT ?2)",
    "INSERT INTO user_data (player_id, key, value, is_public, updated_at) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, is_public = excluded.is_public, "
    "updated_at = excluded.updated_at",
    "SELECT COUNT(*) FROM user_data WHERE player_id = ?1",
    "SELECT key, value, is_public FROM user_data WHERE player_id = ?1 ORDER BY key",
    "UPDATE update_sequence SET value = value + 1 WHERE id = 1 RETURNING value",
    "INSERT INTO statistics (name, player_id, value, seq) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (name, player_id) DO UPDATE SET value = excluded.value, seq = excluded.seq",
    "SELECT COUNT(*) FROM statistics WHERE player_id = ?1",
    // Walks the rank index; the name lookup runs only for the rows returned, not for those skipped.
    "SELECT s.player_id, (SELECT p.display_name FROM players p WHERE p.player_id = s.player_id), s.value "
    "FROM statistics s WHERE s.name = ?1 ORDER BY s.value DESC, s.seq DESC LIMIT ?3 OFFSET ?2",
};

[[noreturn]] void Fail(sqlite3* db, const char* what) {
  throw StoreError(std::string("sqlite: ") + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

sqlite3* Open(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw StoreError("sqlite: open: " + message);
  }
  sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
  sqlite3_extended_result_codes(db, 1);
  char* error = nullptr;
  if (sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;", nullptr,
                   nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "pragma failed";
    sqlite3_free(error);
    sqlite3_close(db);
    throw StoreError("sqlite: " + message);
  }
  return db;
}

// Binds, steps and resets one prepared statement; the reset happens when the Query goes out of scope.
class Query {
 public:
  Query(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  ~Query() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  Query& Bind(int index, std::string_view text) {
    Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT), "bind");
    return *this;
  }
  Query& Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
  }
  // True while there is a row.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, sqlite3_sql(stmt_));
  }
  void Run() {
    while (Step()) {
    }
  }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, sqlite3_column_bytes(stmt_, column)) : std::string();
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  int Changes() const { return sqlite3_changes(db_); }

 private:
  void Check(int rc, const char* what) const {
    if (rc != SQLITE_OK) Fail(db_, what);
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

class SqliteConnection : public StoreConnection {
 public:
  SqliteConnection(const std::filesystem::path& file, std::shared_ptr<std::atomic<std::int64_t>> changes)
      : db_(Open(file)), changes_(std::move(changes)) {
    for (int i = 0; i < SQL_COUNT; ++i) {
      if (sqlite3_prepare_v3(db_, STATEMENTS[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr) !=
          SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db_);
        Close();
        throw StoreError("sqlite: prepare: " + message);
      }
    }
  }
  ~SqliteConnection() override { Close(); }

  void Begin(TransactionMode mode) override { Q(mode == TransactionMode::Read ? BEGIN_READ : BEGIN_WRITE).Run(); }
  void Commit() override {
    // Counted once the rows are visible; a failed commit counts too, since it may have reached the file.
    struct Count {
      SqliteConnection& c;
      ~Count() {
        if (std::exchange(c.touched_, false)) c.changes_->fetch_add(1);
      }
    } count{*this};
    Q(COMMIT).Run();
  }
  void Rollback() override {
    touched_ = false;
    if (sqlite3_get_autocommit(db_)) return;  // SQLite already rolled back after the error
    try {
      Q(ROLLBACK).Run();
    } catch (const StoreError&) {
      broken_ = true;
      throw;
    }
  }
  bool Broken() const override { return broken_; }
  void Ping() override { Q(PING).Run(); }

  std::optional<std::string> FindPlayerByCustomId(std::string_view customIdHash) override {
    return OptionalText(Q(FIND_BY_CUSTOM_ID).Bind(1, customIdHash));
  }
  bool InsertPlayer(std::string_view playerId, std::string_view customIdHash, std::int64_t now) override {
    Query q = Q(INSERT_PLAYER);
    q.Bind(1, playerId).Bind(2, customIdHash).Bind(3, now).Run();
    return q.Changes() == 1;
  }
  bool PlayerExists(std::string_view playerId) override { return Q(PLAYER_EXISTS).Bind(1, playerId).Step(); }
  // Write transactions hold the whole database, so existing is enough.
  bool LockPlayer(std::string_view playerId) override { return PlayerExists(playerId); }
  void SetDisplayName(std::string_view playerId, std::string_view name) override {
    Q(SET_DISPLAY_NAME).Bind(1, playerId).Bind(2, name).Run();
  }

  void InsertTicket(std::string_view ticketHash, std::string_view playerId, std::int64_t expiresAt) override {
    Q(INSERT_TICKET).Bind(1, ticketHash).Bind(2, playerId).Bind(3, expiresAt).Run();
  }
  std::optional<TicketOwner> FindTicket(std::string_view ticketHash, std::int64_t now) override {
    Query q = Q(FIND_BY_TICKET);
    if (!q.Bind(1, ticketHash).Bind(2, now).Step()) return std::nullopt;
    return TicketOwner{q.Text(0), q.Int(1)};
  }
  void DeleteExpiredTickets(std::int64_t now) override { Q(DELETE_EXPIRED).Bind(1, now).Run(); }
  void TrimTickets(std::string_view playerId, std::int64_t keep) override {
    Q(TRIM_TICKETS).Bind(1, playerId).Bind(2, keep).Run();
  }

  void PutUserData(std::string_view playerId, std::string_view key, std::string_view value, bool isPublic,
                   std::int64_t now) override {
    Q(PUT_USER_DATA).Bind(1, playerId).Bind(2, key).Bind(3, value).Bind(4, std::int64_t{isPublic}).Bind(5, now).Run();
  }
  std::int64_t CountUserData(std::string_view playerId) override { return Count(Q(COUNT_USER_DATA).Bind(1, playerId)); }
  std::vector<StoredUserData> UserData(std::string_view playerId) override {
    std::vector<StoredUserData> rows;
    Query q = Q(USER_DATA);
    q.Bind(1, playerId);
    while (q.Step()) rows.push_back({q.Text(0), q.Text(1), q.Int(2) != 0});
    return rows;
  }

  void PutStatistic(std::string_view playerId, std::string_view name, std::int32_t value) override {
    const std::int64_t seq = Count(Q(NEXT_SEQ));
    Q(PUT_STATISTIC).Bind(1, name).Bind(2, playerId).Bind(3, std::int64_t{value}).Bind(4, seq).Run();
  }
  std::int64_t CountStatistics(std::string_view playerId) override {
    return Count(Q(COUNT_STATISTICS).Bind(1, playerId));
  }
  std::vector<StoredEntry> BoardPage(std::string_view name, std::int64_t start, std::int64_t count) override {
    std::vector<StoredEntry> rows;
    Query q = Q(BOARD_PAGE);
    q.Bind(1, name).Bind(2, start).Bind(3, count);
    while (q.Step()) rows.push_back({q.Text(0), q.Text(1), static_cast<std::int32_t>(q.Int(2))});
    return rows;
  }

  // One process owns the file, so a count of this process's board writes is the version of every board.
  void TouchBoard(std::string_view) override { touched_ = true; }
  void TouchNames() override { touched_ = true; }
  BoardVersion ReadBoardVersion(std::string_view) override { return {changes_->load(), 0}; }

 private:
  Query Q(Sql which) { return Query(db_, statements_[which]); }

  static std::optional<std::string> OptionalText(Query& q) {
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
  }
  static std::int64_t Count(Query& q) {
    if (!q.Step()) throw StoreError("sqlite: no row");
    return q.Int(0);
  }
  static std::int64_t Count(Query&& q) { return Count(q); }

  void Close() {
    for (auto* stmt : statements_) sqlite3_finalize(stmt);
    statements_.fill(nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

  sqlite3* db_;
  std::array<sqlite3_stmt*, SQL_COUNT> statements_{};
  bool broken_ = false;
  std::shared_ptr<std::atomic<std::int64_t>> changes_;
  bool touched_ = false;
};

// Every store of this process on one file shares its count of board writes.
std::shared_ptr<std::atomic<std::int64_t>> BoardChangesOf(const std::filesystem::path& file) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::weak_ptr<std::atomic<std::int64_t>>> counts;
  const std::lock_guard lock(mutex);
  auto& slot = counts[std::filesystem::canonical(file)];
  auto count = slot.lock();
  if (!count) slot = count = std::make_shared<std::atomic<std::int64_t>>(0);
  return count;
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file) : file_(std::move(file)) {
  sqlite3* db = Open(file_);
  char* error = nullptr;
  if (sqlite3_exec(db, SCHEMA, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "schema failed";
    sqlite3_free(error);
    sqlite3_close(db);
    throw StoreError("sqlite: schema: " + message);
  }
  sqlite3_close(db);
  boardChanges_ = BoardChangesOf(file_);
}

std::unique_ptr<StoreConnection> SqliteStore::Connect() {
  return std::make_unique<SqliteConnection>(file_, boardChanges_);
}

}  // namespace backend
