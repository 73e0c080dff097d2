/*
 * Keeps the store in one SQLite file in WAL mode. Constructing the store opens the file, checks it
 * against an in-memory copy of the schema, migrates it and reads from each table; only then can
 * connections prepare their statements. Each connection owns a handle and one prepared statement
 * per Sql value, and its methods run them through short-lived Query objects inside transactions
 * that the caller begins and ends. Name and statistic writes draw numbers from one shared counter,
 * which lets readers ask for what changed since a number they hold.
 */
#include "server/sqlite/SqliteStore.h"

#include <system_error>

#include <sqlite3.h>

#include <array>
#include <string>

namespace backend {

namespace {

// How long a connection waits for another one's lock before SQLite reports it busy: ten seconds.
constexpr int BUSY_TIMEOUT_MS = 10000;

// Tables, then the columns that older files lack, then the indexes over them.
constexpr const char* TABLES = R"sql(
CREATE TABLE IF NOT EXISTS players (
  player_id TEXT PRIMARY KEY,
  custom_id_hash TEXT NOT NULL UNIQUE,
  display_name TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL,
  name_seq INTEGER NOT NULL DEFAULT 0
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS tickets (
  ticket_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (player_id),
  expires_at INTEGER NOT NULL,
  issued INTEGER NOT NULL DEFAULT 0
) WITHOUT ROWID;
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
CREATE TABLE IF NOT EXISTS update_sequence (id INTEGER PRIMARY KEY CHECK (id = 1), value INTEGER NOT NULL);
INSERT OR IGNORE INTO update_sequence VALUES (1, 0);
CREATE TABLE IF NOT EXISTS health (id INTEGER PRIMARY KEY CHECK (id = 1), checked_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS reports (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  reporter_id TEXT NOT NULL REFERENCES players (player_id),
  reported_at INTEGER NOT NULL,
  PRIMARY KEY (player_id, reporter_id)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS standing (
  player_id TEXT PRIMARY KEY REFERENCES players (player_id),
  hidden INTEGER NOT NULL DEFAULT 0,
  suspended INTEGER NOT NULL DEFAULT 0
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS moderation_log (at INTEGER NOT NULL, action TEXT NOT NULL, player_id TEXT NOT NULL);
)sql";

// CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so a column added to TABLES later
// needs an entry here too. The definition needs a default: SQLite refuses to add a NOT NULL column
// without one, and CheckForeignTables turns away an older file that lacks a column with no
// default.
constexpr struct {
  const char* table;
  const char* column;
  const char* definition;
} ADDED_COLUMNS[] = {
    {"players", "name_seq", "INTEGER NOT NULL DEFAULT 0"},
    {"tickets", "issued", "INTEGER NOT NULL DEFAULT 0"},
};

// Runs after the added columns exist, since tickets_by_issue and players_by_name_seq are built on
// them. tickets_by_issue begins with player_id, so it also serves the lookups by player that the
// dropped index covered. statistics_by_rank has the order in which BOARD reads.
constexpr const char* INDEXES = R"sql(
CREATE INDEX IF NOT EXISTS tickets_by_expiry ON tickets (expires_at);
DROP INDEX IF EXISTS tickets_by_player;
CREATE INDEX IF NOT EXISTS tickets_by_issue ON tickets (player_id, issued);
CREATE INDEX IF NOT EXISTS statistics_by_rank ON statistics (name, value DESC, seq DESC);
CREATE INDEX IF NOT EXISTS statistics_by_player ON statistics (player_id);
CREATE INDEX IF NOT EXISTS statistics_by_seq ON statistics (seq);
CREATE INDEX IF NOT EXISTS players_by_name_seq ON players (name_seq);
)sql";

// Each value is the index of its text in STATEMENTS, so both lists must change together and keep
// the same order. SQL_COUNT stays last because it sizes the arrays.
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
  USER_DATA,
  NEXT_SEQ,
  LAST_SEQ,
  PUT_STATISTIC,
  COUNT_STATISTICS,
  BOARD,
  ENTRIES_SINCE,
  NAMES_SINCE,
  MARK_HEALTHY,
  ADD_REPORT,
  COUNT_REPORTS,
  CLEAR_REPORTS,
  STANDING,
  SET_STANDING,
  REPORTED,
  DELETE_TICKETS,
  LOG_MODERATION,
  SQL_COUNT
};

// Adjacent literals without a comma form one entry, so a stray or lost comma shifts every later
// statement against the enum. BEGIN IMMEDIATE takes the write lock at the start; a deferred
// transaction that reads first and writes later can fail when another writer got in between.
constexpr std::array<const char*, SQL_COUNT> STATEMENTS = {
    "BEGIN DEFERRED",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SELECT 1",
    "SELECT player_id FROM players WHERE custom_id_hash = ?1",
    "INSERT INTO players (player_id, custom_id_hash, created_at) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING",
    "SELECT 1 FROM players WHERE player_id = ?1",
    "UPDATE players SET display_name = ?2, name_seq = ?3 WHERE player_id = ?1",
    // Write transactions hold the whole file, so the player's next number is free.
    "INSERT INTO tickets (ticket_hash, player_id, expires_at, issued) VALUES (?1, ?2, ?3, "
    "(SELECT COALESCE(MAX(issued), 0) + 1 FROM tickets WHERE player_id = ?2))",
    "SELECT player_id, expires_at FROM tickets WHERE ticket_hash = ?1 AND expires_at > ?2",
    "DELETE FROM tickets WHERE expires_at <= ?1",
    "DELETE FROM tickets WHERE player_id = ?1 AND ticket_hash NOT IN "
    "(SELECT ticket_hash FROM tickets WHERE player_id = ?1 ORDER BY issued DESC LIMIT ?2)",
    "INSERT INTO user_data (player_id, key, value, is_public, updated_at) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, is_public = excluded.is_public, "
    "updated_at = excluded.updated_at",
    "SELECT key, value, is_public FROM user_data WHERE player_id = ?1 ORDER BY key",
    "UPDATE update_sequence SET value = value + 1 WHERE id = 1 RETURNING value",
    "SELECT value FROM update_sequence WHERE id = 1",
    "INSERT INTO statistics (name, player_id, value, seq) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (name, player_id) DO UPDATE SET value = excluded.value, seq = excluded.seq",
    "SELECT COUNT(*) FROM statistics WHERE player_id = ?1",
    "SELECT s.name, s.player_id, p.display_name, s.value, s.seq, p.name_seq FROM statistics s "
    "JOIN players p ON p.player_id = s.player_id WHERE s.name = ?1 ORDER BY s.value DESC, s.seq DESC",
    "SELECT s.name, s.player_id, p.display_name, s.value, s.seq, p.name_seq FROM statistics s "
    "JOIN players p ON p.player_id = s.player_id WHERE s.seq > ?1 ORDER BY s.seq",
    "SELECT player_id, display_name, name_seq FROM players WHERE name_seq > ?1 ORDER BY name_seq",
    "INSERT INTO health (id, checked_at) VALUES (1, ?1) ON CONFLICT (id) DO UPDATE SET checked_at = "
    "excluded.checked_at",
    "INSERT INTO reports (player_id, reporter_id, reported_at) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING",
    "SELECT COUNT(*) FROM reports WHERE player_id = ?1",
    "DELETE FROM reports WHERE player_id = ?1",
    "SELECT hidden, suspended FROM standing WHERE player_id = ?1",
    "INSERT INTO standing (player_id, hidden, suspended) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (player_id) DO UPDATE SET hidden = excluded.hidden, suspended = excluded.suspended",
    "SELECT id, (SELECT COUNT(*) FROM reports r WHERE r.player_id = id), "
    "COALESCE((SELECT hidden FROM standing s WHERE s.player_id = id), 0), "
    "COALESCE((SELECT suspended FROM standing s WHERE s.player_id = id), 0) "
    "FROM (SELECT player_id AS id FROM reports UNION SELECT player_id FROM standing WHERE hidden OR suspended) AS ids "
    "ORDER BY 2 DESC, 1 LIMIT ?1",
    "DELETE FROM tickets WHERE player_id = ?1",
    "INSERT INTO moderation_log (at, action, player_id) VALUES (?1, ?2, ?3)",
};

bool Damaged(sqlite3* db) {
  // Extended result codes are switched on in Open, so the primary code has to be cut out:
  // SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = sqlite3_extended_errcode(db) & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

[[noreturn]] void Fail(sqlite3* db, const char* what) {
  const std::string message = std::string("sqlite: ") + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
  if (db && Damaged(db)) throw DamagedStoreError(message);
  throw StoreError(message);
}

// Runs SQL text, closing `db` and throwing when it fails.
void ExecOrClose(sqlite3* db, const char* sql, const char* what) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return;
  // The message and the damage flag are taken before the free and the close, which end the life of
  // the strings and the error code they come from. After a throw the caller must not touch `db`
  // again.
  const std::string message = std::string("sqlite: ") + what + ": " + (error ? error : sqlite3_errmsg(db));
  const bool damaged = Damaged(db);
  sqlite3_free(error);
  sqlite3_close(db);
  if (damaged) throw DamagedStoreError(message);
  throw StoreError(message);
}

// A new file holds nothing a crash could lose: `fresh` makes its journal and schema without waiting for the
// disk, and a file left unfinished is found damaged and started afresh.
sqlite3* Open(const std::filesystem::path& file, bool fresh = false) {
  sqlite3* db = nullptr;
  // NOMUTEX drops SQLite's own locking of the handle, so one connection must not be used by two
  // threads at once.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw StoreError("sqlite: open: " + message);
  }
  sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
  sqlite3_extended_result_codes(db, 1);
  // These settings except the WAL mode belong to the handle, not the file, so each open has to
  // make them. For a fresh file, synchronous goes off before the switch to WAL so that the switch
  // does not wait for the disk either; later handles run with FULL.
  ExecOrClose(db,
              fresh ? "PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON;"
                    : "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;",
              "pragma");
  return db;
}

// Binds, steps and resets one prepared statement; the reset happens when the Query goes out of scope.
class Query {
 public:
  // Borrows the statement from the connection. Two live queries on the same statement would
  // disturb each other's position and bindings.
  Query(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  ~Query() {
    // A statement left in the middle of its rows would keep its read lock and refuse the next
    // bindings; clearing them keeps old values out of the next use.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  Query& Bind(int index, std::string_view text) {
    // The length is passed because a string_view need not end in a zero byte, and SQLITE_TRANSIENT
    // makes SQLite copy the text, so the view may die before the step.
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
    // The error names the statement by its SQL text, in which parameters still read ?1, ?2, so
    // bound values such as ticket hashes stay out of it.
    Fail(db_, sqlite3_sql(stmt_));
  }
  void Run() {
    while (Step()) {
    }
  }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The byte count is asked for after the text, as fetching the text may convert the value;
    // using it keeps text with zero bytes inside whole.
    return text ? std::string(text, sqlite3_column_bytes(stmt_, column)) : std::string();
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  // Holds for the latest finished write on this connection, so read it right after Run. An insert
  // that hit ON CONFLICT DO NOTHING gives 0.
  int Changes() const { return sqlite3_changes(db_); }

 private:
  void Check(int rc, const char* what) const {
    if (rc != SQLITE_OK) Fail(db_, what);
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

// One handle with its statements, all prepared up front. Needs a file that SqliteStore has already
// migrated, since preparing fails on a missing table or column.
class SqliteConnection : public StoreConnection {
 public:
  explicit SqliteConnection(const std::filesystem::path& file) : db_(Open(file)) {
    for (int i = 0; i < SQL_COUNT; ++i) {
      if (sqlite3_prepare_v3(db_, STATEMENTS[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr) !=
          SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db_);
        // The destructor does not run when a constructor throws, so the handle and the statements
        // prepared so far are released here, after the message is copied.
        Close();
        throw StoreError("sqlite: prepare: " + message);
      }
    }
  }
  ~SqliteConnection() override { Close(); }

  void Begin(TransactionMode mode) override { Q(mode == TransactionMode::Read ? BEGIN_READ : BEGIN_WRITE).Run(); }
  void Commit() override { Q(COMMIT).Run(); }
  void Rollback() override {
    if (sqlite3_get_autocommit(db_)) return;  // SQLite already rolled back after the error
    try {
      Q(ROLLBACK).Run();
    } catch (const StoreError&) {
      // A failed ROLLBACK may leave the transaction open. The flag is not cleared again, so
      // Broken() stays true for the rest of this connection's life.
      broken_ = true;
      throw;
    }
  }
  bool Broken() const override { return broken_; }
  void Ping() override { Q(PING).Run(); }

  std::optional<std::string> FindPlayerByCustomId(std::string_view customIdHash) override {
    return OptionalText(Q(FIND_BY_CUSTOM_ID).Bind(1, customIdHash));
  }
  // False when either the player id or the custom id hash is already taken; the existing row is
  // left as it was.
  bool InsertPlayer(std::string_view playerId, std::string_view customIdHash, std::int64_t now) override {
    Query q = Q(INSERT_PLAYER);
    q.Bind(1, playerId).Bind(2, customIdHash).Bind(3, now).Run();
    return q.Changes() == 1;
  }
  bool PlayerExists(std::string_view playerId) override { return Q(PLAYER_EXISTS).Bind(1, playerId).Step(); }
  // Write transactions hold the whole database, so existing is enough.
  bool LockPlayer(std::string_view playerId) override { return PlayerExists(playerId); }
  // Takes the number first and stamps it on the name. Run it in a write transaction, so that the
  // counter and the name become visible together and a reader cannot move past the number before
  // the name is there. For an unknown player the update touches no row, yet a number is used up.
  std::int64_t SetDisplayName(std::string_view playerId, std::string_view name) override {
    const std::int64_t seq = Count(Q(NEXT_SEQ));
    Q(SET_DISPLAY_NAME).Bind(1, playerId).Bind(2, name).Bind(3, seq).Run();
    return seq;
  }

  // The ticket's issue number is one above the player's highest: after 1, 2 and 3 comes 4, and a
  // player without tickets starts at 1.
  void InsertTicket(std::string_view ticketHash, std::string_view playerId, std::int64_t expiresAt) override {
    Q(INSERT_TICKET).Bind(1, ticketHash).Bind(2, playerId).Bind(3, expiresAt).Run();
  }
  // A ticket is valid while expires_at is greater than now: one expiring at 100 is no longer found
  // at 100, which is also when DeleteExpiredTickets may remove it.
  std::optional<TicketOwner> FindTicket(std::string_view ticketHash, std::int64_t now) override {
    Query q = Q(FIND_BY_TICKET);
    if (!q.Bind(1, ticketHash).Bind(2, now).Step()) return std::nullopt;
    return TicketOwner{q.Text(0), q.Int(1)};
  }
  void DeleteExpiredTickets(std::int64_t now) override { Q(DELETE_EXPIRED).Bind(1, now).Run(); }
  // Keeps the newest by issue number, not by expiry: with tickets 1 to 4 and `keep` 2, tickets 1
  // and 2 go.
  void TrimTickets(std::string_view playerId, std::int64_t keep) override {
    Q(TRIM_TICKETS).Bind(1, playerId).Bind(2, keep).Run();
  }

  void PutUserData(std::string_view playerId, std::string_view key, std::string_view value, bool isPublic,
                   std::int64_t now) override {
    Q(PUT_USER_DATA).Bind(1, playerId).Bind(2, key).Bind(3, value).Bind(4, std::int64_t{isPublic}).Bind(5, now).Run();
  }
  std::vector<StoredUserData> UserData(std::string_view playerId) override {
    std::vector<StoredUserData> rows;
    Query q = Q(USER_DATA);
    q.Bind(1, playerId);
    while (q.Step()) rows.push_back({q.Text(0), q.Text(1), q.Int(2) != 0});
    return rows;
  }

  // One report per reporter and player: a repeat returns false and leaves the first report's time
  // in place.
  bool AddReport(std::string_view playerId, std::string_view reporterId, std::int64_t now) override {
    Query q = Q(ADD_REPORT);
    q.Bind(1, playerId).Bind(2, reporterId).Bind(3, now).Run();
    return q.Changes() == 1;
  }
  std::int64_t CountReports(std::string_view playerId) override { return Count(Q(COUNT_REPORTS).Bind(1, playerId)); }
  void ClearReports(std::string_view playerId) override { Q(CLEAR_REPORTS).Bind(1, playerId).Run(); }
  Standing StandingOf(std::string_view playerId) override {
    Query q = Q(STANDING);
    if (!q.Bind(1, playerId).Step()) return {};
    return {q.Int(0) != 0, q.Int(1) != 0};
  }
  void SetStanding(std::string_view playerId, const Standing& standing) override {
    Q(SET_STANDING)
        .Bind(1, playerId)
        .Bind(2, std::int64_t{standing.hidden})
        .Bind(3, std::int64_t{standing.suspended})
        .Run();
  }
  // Lists players who were reported, hidden or suspended, each once, most reports first and then
  // by id. With A and C reported three times and B hidden without reports the order is A, C, B,
  // and a `max` of 2 drops B.
  std::vector<ReportedPlayer> Reported(std::int64_t max) override {
    std::vector<ReportedPlayer> out;
    Query q = Q(REPORTED);
    q.Bind(1, max);
    while (q.Step()) out.push_back({q.Text(0), q.Int(1), {q.Int(2) != 0, q.Int(3) != 0}});
    return out;
  }
  void DeleteTickets(std::string_view playerId) override { Q(DELETE_TICKETS).Bind(1, playerId).Run(); }
  // The log's player_id has no foreign key, so an entry can be written for an id that is not in
  // players.
  void LogModeration(std::int64_t now, std::string_view action, std::string_view playerId) override {
    Q(LOG_MODERATION).Bind(1, now).Bind(2, action).Bind(3, playerId).Run();
  }

  // Each call takes a new number, even when the value stays the same. The number also breaks ties
  // in Board: of two entries at 50 with numbers 7 and 9, the one with 9 comes first.
  std::int64_t PutStatistic(std::string_view playerId, std::string_view name, std::int32_t value) override {
    const std::int64_t seq = Count(Q(NEXT_SEQ));
    Q(PUT_STATISTIC).Bind(1, name).Bind(2, playerId).Bind(3, std::int64_t{value}).Bind(4, seq).Run();
    return seq;
  }
  std::int64_t CountStatistics(std::string_view playerId) override {
    return Count(Q(COUNT_STATISTICS).Bind(1, playerId));
  }
  std::int64_t LastSequence() override { return Count(Q(LAST_SEQ)); }
  std::vector<StoredEntry> Board(std::string_view name) override { return Entries(Q(BOARD).Bind(1, name)); }
  // Returns entries numbered strictly above `seq`. A statistic written at 5 and again at 8 has one
  // row, so asking from 4 gives it once, with 8. A new display name does not bring an entry back
  // here; NamesSince reports it.
  std::vector<StoredEntry> EntriesSince(std::int64_t seq) override { return Entries(Q(ENTRIES_SINCE).Bind(1, seq)); }
  std::vector<StoredName> NamesSince(std::int64_t seq) override {
    std::vector<StoredName> rows;
    Query q = Q(NAMES_SINCE);
    q.Bind(1, seq);
    while (q.Step()) rows.push_back({q.Text(0), q.Text(1), q.Int(2)});
    return rows;
  }

  // Rewrites a single row, so unlike Ping, whose SELECT 1 touches no table, it fails when the file
  // cannot be written.
  void MarkHealthy(std::int64_t now) override { Q(MARK_HEALTHY).Bind(1, now).Run(); }

 private:
  // Query cannot be copied; returning it works because the result is built directly in the
  // caller's place. A temporary lives to the end of the full expression, which keeps the reference
  // returned by Bind good for chained calls.
  Query Q(Sql which) { return Query(db_, statements_[which]); }

  static std::optional<std::string> OptionalText(Query& q) {
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
  }
  static std::int64_t Count(Query& q) {
    // A single step is enough for NEXT_SEQ too: SQLite makes all of an UPDATE's changes before it
    // hands out the first RETURNING row.
    if (!q.Step()) throw StoreError("sqlite: no row");
    return q.Int(0);
  }
  static std::int64_t Count(Query&& q) { return Count(q); }
  static std::vector<StoredEntry> Entries(Query& q) {
    std::vector<StoredEntry> rows;
    while (q.Step()) {
      // BOARD and ENTRIES_SINCE must select the same columns in this order. The narrowing loses
      // nothing for values written by PutStatistic, which takes 32 bits.
      rows.push_back({q.Text(0), q.Text(1), q.Text(2), static_cast<std::int32_t>(q.Int(3)), q.Int(4), q.Int(5)});
    }
    return rows;
  }

  void Close() {
    // sqlite3_close refuses a handle that still has statements, so these go first. Null entries
    // are harmless, which covers a constructor that stopped halfway, and the resets make a second
    // call do nothing.
    for (auto* stmt : statements_) sqlite3_finalize(stmt);
    statements_.fill(nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

  sqlite3* db_;
  std::array<sqlite3_stmt*, SQL_COUNT> statements_{};
  bool broken_ = false;
};

bool HasColumn(sqlite3* db, const char* table, const char* column) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2", -1, &stmt, nullptr) != SQLITE_OK) {
    Fail(db, "table info");
  }
  // SQLITE_STATIC makes no copy, which is fine as both strings outlive the statement.
  sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
  sqlite3_bind_text(stmt, 2, column, -1, SQLITE_STATIC);
  const int rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(db, "table info");
  return rc == SQLITE_ROW;
}

// Creates the tables, or brings an older file's up to date, in one transaction.
void Migrate(sqlite3* db) {
  // Taking the write lock at once makes a second process wait here and then find the work done.
  // Any failure before COMMIT closes the handle, which rolls the whole change back.
  ExecOrClose(db, "BEGIN IMMEDIATE", "schema");
  ExecOrClose(db, TABLES, "schema");
  for (const auto& added : ADDED_COLUMNS) {
    bool present = false;
    try {
      present = HasColumn(db, added.table, added.column);
    } catch (const StoreError&) {
      sqlite3_close(db);
      throw;
    }
    if (present) continue;
    // For a players table without name_seq this gives ALTER TABLE players ADD COLUMN name_seq
    // INTEGER NOT NULL DEFAULT 0.
    const std::string sql =
        std::string("ALTER TABLE ") + added.table + " ADD COLUMN " + added.column + " " + added.definition;
    ExecOrClose(db, sql.c_str(), "schema");
  }
  ExecOrClose(db, INDEXES, "schema");
  ExecOrClose(db, "COMMIT", "schema");
}

// The tables as this store makes them, in memory: what a file is checked against.
class Reference {
 public:
  Reference() {
    sqlite3_open(":memory:", &db_);
    // Uses the same TABLES text as Migrate, so the checks follow any change to the schema.
    if (sqlite3_exec(db_, TABLES, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db_, "reference tables");
  }
  ~Reference() { sqlite3_close(db_); }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;
  sqlite3* get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// Runs a check of the open file, closing it when the check throws.
template <class Check>
void CheckOrClose(sqlite3* db, Check check) {
  try {
    check();
  } catch (const StoreError&) {
    sqlite3_close(db);
    // A bare throw keeps the error's own type, so a caller can still tell damage from other
    // trouble.
    throw;
  }
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  // SQLite takes an empty file for a new database, so a length of zero counts as fresh. When the
  // size cannot be read, file_size returns its largest value and the file is treated as an
  // existing one.
  const bool fresh = !std::filesystem::exists(file_, ec) || std::filesystem::file_size(file_, ec) == 0;
  sqlite3* db = Open(file_, fresh);
  const Reference reference;
  // Comes before the migration, whose CREATE TABLE IF NOT EXISTS would quietly accept another
  // program's table of the same name.
  CheckOrClose(db, [&] { CheckForeignTables(db, reference.get()); });
  Migrate(db);
  // Comes after the migration, because a table that is still absent would fail the read.
  CheckOrClose(db, [&] { ReadEachTable(db, reference.get()); });
  sqlite3_close(db);
}

SalvageCount SqliteStore::RestoreFrom(const std::filesystem::path& damaged) {
  const SalvageCount count = CopyReadableRows(damaged, file_);
  // The next sequence number stays above every one the rows that came back carry.
  sqlite3* db = Open(file_);
  // The fresh file already holds its counter row at 0, so the damaged file's counter was ignored
  // by the copy. With a highest seq of 41 and a highest name_seq of 57 the counter becomes 57 and
  // the next number is 58. The coalesce turns the NULL of an empty table into 0; without it max()
  // would yield NULL, which the column refuses.
  ExecOrClose(db,
              "UPDATE update_sequence SET value = max(value, coalesce((SELECT max(seq) FROM statistics), 0), "
              "coalesce((SELECT max(name_seq) FROM players), 0)) WHERE id = 1",
              "sequence");
  sqlite3_close(db);
  return count;
}

// Each call opens its own handle, so connections hold separate transactions.
std::unique_ptr<StoreConnection> SqliteStore::Connect() { return std::make_unique<SqliteConnection>(file_); }

}  // namespace backend
