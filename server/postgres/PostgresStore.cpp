/*
 * Implements the store on libpq. Creating a PostgresStore brings the schema up to date over a
 * short-lived connection; Connect then opens a session and prepares every statement in it, which
 * needs the tables to exist. The connection's methods are thin: they pass text parameters to Exec,
 * which runs one prepared statement, throws StoreError on failure, and returns Rows that free the
 * result. Callers group calls with Begin and Commit or Rollback. Writes of statistics and names
 * draw numbers from one shared counter, which lets a reader ask for whatever changed since a
 * number it has seen.
 */
#include "server/postgres/PostgresStore.h"

#include <libpq-fe.h>

#include <array>
#include <charconv>

namespace backend {

namespace {

// Serialises table creation between processes; any constant that other users of the database do not pick.
constexpr const char* SCHEMA = R"sql(
BEGIN;
SELECT pg_advisory_xact_lock(7310352918);
CREATE TABLE IF NOT EXISTS players (
  player_id TEXT PRIMARY KEY,
  custom_id_hash TEXT NOT NULL UNIQUE,
  display_name TEXT NOT NULL DEFAULT '',
  created_at BIGINT NOT NULL
);
ALTER TABLE players ADD COLUMN IF NOT EXISTS name_seq BIGINT NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS players_by_name_seq ON players (name_seq);
CREATE SEQUENCE IF NOT EXISTS tickets_issued;
CREATE TABLE IF NOT EXISTS tickets (
  ticket_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (player_id),
  expires_at BIGINT NOT NULL
);
ALTER TABLE tickets ADD COLUMN IF NOT EXISTS issued BIGINT NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS tickets_by_expiry ON tickets (expires_at);
DROP INDEX IF EXISTS tickets_by_player;
CREATE INDEX IF NOT EXISTS tickets_by_issue ON tickets (player_id, issued);
CREATE TABLE IF NOT EXISTS user_data (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  is_public BOOLEAN NOT NULL,
  updated_at BIGINT NOT NULL,
  PRIMARY KEY (player_id, key)
);
CREATE TABLE IF NOT EXISTS statistics (
  name TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players (player_id),
  value INTEGER NOT NULL,
  seq BIGINT NOT NULL,
  PRIMARY KEY (name, player_id)
);
CREATE INDEX IF NOT EXISTS statistics_by_rank ON statistics (name, value DESC, seq DESC);
CREATE INDEX IF NOT EXISTS statistics_by_player ON statistics (player_id);
CREATE INDEX IF NOT EXISTS statistics_by_seq ON statistics (seq);
-- One row that every write of a statistic or a display name updates: its lock, held until commit, makes those
-- writes commit in the order of the numbers they take. Starts past the numbers already given.
CREATE TABLE IF NOT EXISTS update_sequence (id INTEGER PRIMARY KEY CHECK (id = 1), value BIGINT NOT NULL);
INSERT INTO update_sequence SELECT 1, COALESCE(MAX(seq), 0) FROM statistics ON CONFLICT DO NOTHING;
CREATE TABLE IF NOT EXISTS health (id INTEGER PRIMARY KEY CHECK (id = 1), checked_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS reports (
  player_id TEXT NOT NULL REFERENCES players (player_id),
  reporter_id TEXT NOT NULL REFERENCES players (player_id),
  reported_at BIGINT NOT NULL,
  PRIMARY KEY (player_id, reporter_id)
);
CREATE TABLE IF NOT EXISTS standing (
  player_id TEXT PRIMARY KEY REFERENCES players (player_id),
  hidden BOOLEAN NOT NULL DEFAULT FALSE,
  suspended BOOLEAN NOT NULL DEFAULT FALSE
);
CREATE TABLE IF NOT EXISTS moderation_log (at BIGINT NOT NULL, action TEXT NOT NULL, player_id TEXT NOT NULL);
COMMIT;
)sql";

// The values index STATEMENTS and make up the statement names, so both lists must keep the same
// order. SQL_COUNT stays last, as it sizes the arrays; an enumerator without its SQL text would
// leave a null pointer there.
enum Sql {
  BEGIN_READ,
  BEGIN_WRITE,
  COMMIT,
  ROLLBACK,
  PING,
  FIND_BY_CUSTOM_ID,
  INSERT_PLAYER,
  PLAYER_EXISTS,
  LOCK_PLAYER,
  SET_DISPLAY_NAME,
  INSERT_TICKET,
  FIND_BY_TICKET,
  DELETE_EXPIRED,
  TRIM_TICKETS,
  PUT_USER_DATA,
  USER_DATA,
  PUT_STATISTIC,
  COUNT_STATISTICS,
  LAST_SEQ,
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

// Raises the counter and yields the new value: 41 becomes 42. The row lock makes a second writer
// wait until the first transaction ends, and a rollback gives the number back.
#define SW_NEXT_SEQ "(UPDATE update_sequence SET value = value + 1 WHERE id = 1 RETURNING value)"

// The read transaction uses REPEATABLE READ so that its statements see one snapshot, and a
// sequence number read there agrees with the entries read beside it. In the two statements that
// take a number, the WITH part runs even if the main part changes no row. ON CONFLICT DO NOTHING
// turns a duplicate into zero affected rows instead of an error, which would abort the whole
// transaction.
constexpr std::array<const char*, SQL_COUNT> STATEMENTS = {
    "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY",
    "BEGIN",
    "COMMIT",
    "ROLLBACK",
    "SELECT 1",
    "SELECT player_id FROM players WHERE custom_id_hash = $1",
    "INSERT INTO players (player_id, custom_id_hash, created_at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
    "SELECT 1 FROM players WHERE player_id = $1",
    "SELECT 1 FROM players WHERE player_id = $1 FOR UPDATE",
    "WITH next AS " SW_NEXT_SEQ
    " UPDATE players SET display_name = $2, name_seq = (SELECT value FROM next) "
    "WHERE player_id = $1 RETURNING name_seq",
    "INSERT INTO tickets (ticket_hash, player_id, expires_at, issued) VALUES ($1, $2, $3, nextval('tickets_issued'))",
    "SELECT player_id, expires_at FROM tickets WHERE ticket_hash = $1 AND expires_at > $2",
    "DELETE FROM tickets WHERE expires_at <= $1",
    "DELETE FROM tickets WHERE player_id = $1 AND ticket_hash NOT IN "
    "(SELECT ticket_hash FROM tickets WHERE player_id = $1 ORDER BY issued DESC LIMIT $2)",
    "INSERT INTO user_data (player_id, key, value, is_public, updated_at) VALUES ($1, $2, $3, $4, $5) "
    "ON CONFLICT (player_id, key) DO UPDATE SET value = EXCLUDED.value, is_public = EXCLUDED.is_public, "
    "updated_at = EXCLUDED.updated_at",
    "SELECT key, value, is_public FROM user_data WHERE player_id = $1 ORDER BY key",
    "WITH next AS " SW_NEXT_SEQ
    " INSERT INTO statistics (name, player_id, value, seq) "
    "SELECT $1, $2, $3, value FROM next "
    "ON CONFLICT (name, player_id) DO UPDATE SET value = EXCLUDED.value, seq = EXCLUDED.seq RETURNING seq",
    "SELECT COUNT(*) FROM statistics WHERE player_id = $1",
    "SELECT value FROM update_sequence WHERE id = 1",
    "SELECT s.name, s.player_id, p.display_name, s.value, s.seq, p.name_seq FROM statistics s "
    "JOIN players p ON p.player_id = s.player_id WHERE s.name = $1 ORDER BY s.value DESC, s.seq DESC",
    "SELECT s.name, s.player_id, p.display_name, s.value, s.seq, p.name_seq FROM statistics s "
    "JOIN players p ON p.player_id = s.player_id WHERE s.seq > $1 ORDER BY s.seq",
    "SELECT player_id, display_name, name_seq FROM players WHERE name_seq > $1 ORDER BY name_seq",
    "INSERT INTO health VALUES (1, $1) ON CONFLICT (id) DO UPDATE SET checked_at = EXCLUDED.checked_at",
    "INSERT INTO reports (player_id, reporter_id, reported_at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
    "SELECT COUNT(*) FROM reports WHERE player_id = $1",
    "DELETE FROM reports WHERE player_id = $1",
    "SELECT hidden, suspended FROM standing WHERE player_id = $1",
    "INSERT INTO standing (player_id, hidden, suspended) VALUES ($1, $2, $3) "
    "ON CONFLICT (player_id) DO UPDATE SET hidden = EXCLUDED.hidden, suspended = EXCLUDED.suspended",
    "SELECT id, (SELECT COUNT(*) FROM reports r WHERE r.player_id = id), "
    "COALESCE((SELECT hidden FROM standing s WHERE s.player_id = id), FALSE), "
    "COALESCE((SELECT suspended FROM standing s WHERE s.player_id = id), FALSE) "
    "FROM (SELECT player_id AS id FROM reports UNION SELECT player_id FROM standing WHERE hidden OR suspended) AS ids "
    "ORDER BY 2 DESC, 1 LIMIT $1",
    "DELETE FROM tickets WHERE player_id = $1",
    "INSERT INTO moderation_log (at, action, player_id) VALUES ($1, $2, $3)",
};

#undef SW_NEXT_SEQ

// Built once, on first use, and kept for the life of the process, so the returned reference stays
// valid. FIND_BY_CUSTOM_ID, index 5, is "sw5". Names belong to a session, so connections can share
// them.
const std::string& StatementName(int index) {
  static const auto names = [] {
    std::array<std::string, SQL_COUNT> out;
    for (int i = 0; i < SQL_COUNT; ++i) out[i] = "sw" + std::to_string(i);
    return out;
  }();
  return names[index];
}

// Sole owner of a PGresult. Copying is deleted because two owners would free it twice; a
// moved-from object holds null, which PQclear accepts.
class Rows {
 public:
  explicit Rows(PGresult* result) : result_(result) {}
  ~Rows() { PQclear(result_); }
  Rows(const Rows&) = delete;
  Rows& operator=(const Rows&) = delete;
  Rows(Rows&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }

  const PGresult* result() const { return result_; }
  int size() const { return PQntuples(result_); }
  // Takes the length from libpq rather than searching for a terminator. An SQL NULL reads as an
  // empty string, so a caller can't tell the two apart.
  std::string Text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
  }
  // Results come in text format, so numbers are parsed from digits. Text that is no number, or an
  // SQL NULL, gives 0. The row must exist.
  std::int64_t Int(int row, int column) const {
    std::int64_t value = 0;
    const char* text = PQgetvalue(result_, row, column);
    std::from_chars(text, text + PQgetlength(result_, row, column), value);
    return value;
  }
  // PostgreSQL writes booleans as "t" and "f" in text format.
  bool Bool(int row, int column) const { return PQgetvalue(result_, row, column)[0] == 't'; }
  // libpq gives the count as text, and an empty string for commands that have none, which leaves
  // 0.
  int Affected() const {
    int value = 0;
    const char* text = PQcmdTuples(result_);
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
  }

 private:
  PGresult* result_;
};

// One database session. libpq doesn't allow two threads to use the same connection at once, so
// callers must not share an object between threads without their own locking.
class PostgresConnection : public StoreConnection {
 public:
  explicit PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
    if (PQstatus(conn_) != CONNECTION_OK || PQsetClientEncoding(conn_, "UTF8") != 0) {
      // The message is copied before PQfinish frees the memory it points into. A failed connect
      // still returns an object to free, and the destructor doesn't run when a constructor throws,
      // so it is freed here.
      const std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
      PQfinish(conn_);
      throw StoreError("postgresql: connect: " + message);
    }
    // Notices ("… does not exist, skipping" of the schema's IF EXISTS) are not errors: keep them off stderr.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
  }
  ~PostgresConnection() override { PQfinish(conn_); }

  // Prepared statements live in the session, so this runs once on a new connection and before any
  // call that goes through Exec. No parameter types are given; the server infers them from the
  // SQL.
  void Prepare() {
    for (int i = 0; i < SQL_COUNT; ++i) {
      PGresult* result = PQprepare(conn_, StatementName(i).c_str(), STATEMENTS[i], 0, nullptr);
      const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
      const std::string message = ok ? "" : Message(result);
      PQclear(result);
      if (!ok) throw StoreError("postgresql: prepare: " + message);
    }
  }

  // Sends the script as one string; the server stops at the first statement that fails, and that
  // error is the result seen here. The script's own BEGIN and COMMIT make it take effect whole or
  // not at all, and its IF NOT EXISTS forms let it run again at each start.
  void RunSchema() {
    PGresult* result = PQexec(conn_, SCHEMA);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    const std::string message = ok ? "" : Message(result);
    PQclear(result);
    if (!ok) throw StoreError("postgresql: schema: " + message);
  }

  // Without it each statement commits on its own, and the lock LockPlayer takes would be gone as
  // soon as that call returned. Read mode refuses writes, and LockPlayer with them.
  void Begin(TransactionMode mode) override { Exec(mode == TransactionMode::Read ? BEGIN_READ : BEGIN_WRITE, {}); }
  // After a statement has thrown inside a transaction, end it with Rollback: PostgreSQL answers
  // COMMIT there by rolling back, without reporting an error.
  void Commit() override { Exec(COMMIT, {}); }
  void Rollback() override { Exec(ROLLBACK, {}); }
  // Reads the state libpq last noted, with no round trip, so a lost connection shows up after a
  // statement has failed on it. Ping makes the round trip.
  bool Broken() const override { return PQstatus(conn_) != CONNECTION_OK; }
  void Ping() override { Exec(PING, {}); }

  std::optional<std::string> FindPlayerByCustomId(std::string_view customIdHash) override {
    return FirstText(Exec(FIND_BY_CUSTOM_ID, {customIdHash}));
  }
  // False when either the player id or the custom id hash is already taken; the result doesn't say
  // which.
  bool InsertPlayer(std::string_view playerId, std::string_view customIdHash, std::int64_t now) override {
    return Exec(INSERT_PLAYER, {playerId, customIdHash, Num(now)}).Affected() == 1;
  }
  bool PlayerExists(std::string_view playerId) override { return Exec(PLAYER_EXISTS, {playerId}).size() == 1; }
  // Holds the player's row until the transaction ends, so that transactions which lock the same
  // player first run one after another. False when there is no such player, and then nothing is
  // locked.
  bool LockPlayer(std::string_view playerId) override { return Exec(LOCK_PLAYER, {playerId}).size() == 1; }
  // Returns the number the change took, or 0 for an unknown player. Numbers start at 1, so 0 can't
  // be mistaken for one.
  std::int64_t SetDisplayName(std::string_view playerId, std::string_view name) override {
    const Rows rows = Exec(SET_DISPLAY_NAME, {playerId, name});
    return rows.size() == 1 ? rows.Int(0, 0) : 0;
  }

  // The player must exist, or the foreign key makes this throw. The issue number comes from a
  // sequence and gives TrimTickets its order, independent of the clock.
  void InsertTicket(std::string_view ticketHash, std::string_view playerId, std::int64_t expiresAt) override {
    Exec(INSERT_TICKET, {ticketHash, playerId, Num(expiresAt)});
  }
  // A ticket that expires exactly at `now` is not found, which matches DeleteExpiredTickets: that
  // one removes it at the same moment.
  std::optional<TicketOwner> FindTicket(std::string_view ticketHash, std::int64_t now) override {
    const Rows rows = Exec(FIND_BY_TICKET, {ticketHash, Num(now)});
    if (rows.size() == 0) return std::nullopt;
    return TicketOwner{rows.Text(0, 0), rows.Int(0, 1)};
  }
  void DeleteExpiredTickets(std::int64_t now) override { Exec(DELETE_EXPIRED, {Num(now)}); }
  // Keeps the most recently issued tickets: with issue numbers 5, 8 and 9 and `keep` 2, ticket 5
  // goes. Called after InsertTicket in the same transaction, it counts the new ticket among those
  // kept.
  void TrimTickets(std::string_view playerId, std::int64_t keep) override { Exec(TRIM_TICKETS, {playerId, Num(keep)}); }

  // Writing an existing key replaces its value, visibility and time together, so a key's
  // visibility follows its last write.
  void PutUserData(std::string_view playerId, std::string_view key, std::string_view value, bool isPublic,
                   std::int64_t now) override {
    Exec(PUT_USER_DATA, {playerId, key, value, isPublic ? "t" : "f", Num(now)});
  }
  // Returns private entries as well as public ones, ordered by key; the flag is there for the
  // caller to filter on.
  std::vector<StoredUserData> UserData(std::string_view playerId) override {
    const Rows rows = Exec(USER_DATA, {playerId});
    std::vector<StoredUserData> out;
    for (int i = 0; i < rows.size(); ++i) out.push_back({rows.Text(i, 0), rows.Text(i, 1), rows.Bool(i, 2)});
    return out;
  }

  // One report counts per pair of player and reporter. A repeat returns false and leaves the first
  // report's time in place.
  bool AddReport(std::string_view playerId, std::string_view reporterId, std::int64_t now) override {
    return Exec(ADD_REPORT, {playerId, reporterId, Num(now)}).Affected() == 1;
  }
  std::int64_t CountReports(std::string_view playerId) override {
    // COUNT yields one row even when nothing matches, so reading row 0 is valid.
    return Exec(COUNT_REPORTS, {playerId}).Int(0, 0);
  }
  void ClearReports(std::string_view playerId) override { Exec(CLEAR_REPORTS, {playerId}); }
  Standing StandingOf(std::string_view playerId) override {
    const Rows rows = Exec(STANDING, {playerId});
    // A player with no row has the default standing, so rows are needed just for players whose
    // standing was set.
    if (rows.size() == 0) return {};
    return {rows.Bool(0, 0), rows.Bool(0, 1)};
  }
  void SetStanding(std::string_view playerId, const Standing& standing) override {
    Exec(SET_STANDING, {playerId, standing.hidden ? "t" : "f", standing.suspended ? "t" : "f"});
  }
  // Lists players who have reports or are hidden or suspended, so a suspended player stays listed
  // with 0 reports after ClearReports. Most reports come first, ties go by id, and `max` cuts the
  // tail.
  std::vector<ReportedPlayer> Reported(std::int64_t max) override {
    const Rows rows = Exec(REPORTED, {Num(max)});
    std::vector<ReportedPlayer> out;
    for (int i = 0; i < rows.size(); ++i) {
      out.push_back({rows.Text(i, 0), rows.Int(i, 1), {rows.Bool(i, 2), rows.Bool(i, 3)}});
    }
    return out;
  }
  void DeleteTickets(std::string_view playerId) override { Exec(DELETE_TICKETS, {playerId}); }
  // The order of the values differs from that of most calls here: the action comes before the
  // player. Both columns are text, so the database would not notice a swap.
  void LogModeration(std::int64_t now, std::string_view action, std::string_view playerId) override {
    Exec(LOG_MODERATION, {Num(now), action, playerId});
  }

  // Overwrites the old value even with a lower or equal one and gives the entry a new number,
  // which is returned. Since Board puts the higher number first among equal values, the latest to
  // reach a score ranks above earlier ones. Other writers of statistics or names wait from here
  // until this transaction ends.
  std::int64_t PutStatistic(std::string_view playerId, std::string_view name, std::int32_t value) override {
    return Exec(PUT_STATISTIC, {name, playerId, Num(value)}).Int(0, 0);
  }
  std::int64_t CountStatistics(std::string_view playerId) override {
    return Exec(COUNT_STATISTICS, {playerId}).Int(0, 0);
  }
  // Reads the shared counter, so the number covers name changes as well as statistics.
  std::int64_t LastSequence() override { return Exec(LAST_SEQ, {}).Int(0, 0); }
  std::vector<StoredEntry> Board(std::string_view name) override { return Entries(Exec(BOARD, {name})); }
  // Strictly after `seq`, in rising order. A change of name alone doesn't show here, because it
  // moves the player's number and not the entry's: after 40, a score numbered 41 comes from this
  // call and a rename numbered 42 from NamesSince. A reader needs both to keep up.
  std::vector<StoredEntry> EntriesSince(std::int64_t seq) override { return Entries(Exec(ENTRIES_SINCE, {Num(seq)})); }
  std::vector<StoredName> NamesSince(std::int64_t seq) override {
    const Rows rows = Exec(NAMES_SINCE, {Num(seq)});
    std::vector<StoredName> out;
    out.reserve(static_cast<std::size_t>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) out.push_back({rows.Text(i, 0), rows.Text(i, 1), rows.Int(i, 2)});
    return out;
  }

  // Rewrites a single row, so success shows that the database accepts writes, which Ping does not.
  void MarkHealthy(std::int64_t now) override { Exec(MARK_HEALTHY, {Num(now)}); }

 private:
  // The temporary string lives until the full expression that calls Exec ends, long enough for the
  // view of it in the parameter list.
  static std::string Num(std::int64_t value) { return std::to_string(value); }

  // The primary message only: details may quote the values of a row.
  static std::string Message(const PGresult* result) {
    // The result is null when libpq could not produce one, for instance when out of memory.
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return primary ? primary : "no answer from the server";
  }

  // Expects the column order that BOARD and ENTRIES_SINCE share; a change to either SELECT must be
  // made in both and here. The narrowing to 32 bits loses nothing, since the column is an INTEGER.
  static std::vector<StoredEntry> Entries(const Rows& rows) {
    std::vector<StoredEntry> out;
    out.reserve(static_cast<std::size_t>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
      out.push_back({rows.Text(i, 0), rows.Text(i, 1), rows.Text(i, 2), static_cast<std::int32_t>(rows.Int(i, 3)),
                     rows.Int(i, 4), rows.Int(i, 5)});
    }
    return out;
  }

  static std::optional<std::string> FirstText(const Rows& rows) {
    if (rows.size() == 0) return std::nullopt;
    return rows.Text(0, 0);
  }

  // Sends parameters in text format in the order $1, $2 and so on, so their number and order must
  // match the SQL. An empty view goes as an empty string, not as NULL.
  Rows Exec(Sql which, std::initializer_list<std::string_view> params) {
    // libpq reads text parameters up to their NUL, so each is copied into a string of its own.
    std::vector<std::string> copies(params.begin(), params.end());
    // The pointers refer into `copies`, which must not change until the statement has run.
    std::vector<const char*> values;
    for (const auto& copy : copies) values.push_back(copy.c_str());
    // Rows owns the result before the status is looked at, so it is freed when the throw below
    // happens. A null result reports a fatal error status and takes that path too.
    Rows rows(PQexecPrepared(conn_, StatementName(which).c_str(), static_cast<int>(values.size()), values.data(),
                             nullptr, nullptr, 0));
    const ExecStatusType status = PQresultStatus(rows.result());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      throw StoreError("postgresql: " + Message(rows.result()));
    }
    return rows;
  }

  PGconn* conn_;
};

}  // namespace

// The temporary connection closes at the end of this statement. It skips Prepare, since the tables
// may not exist yet. If the schema fails, the constructor throws and no store is made.
PostgresStore::PostgresStore(std::string url) : url_(std::move(url)) { PostgresConnection(url_).RunSchema(); }

// Opens a new session on each call and hands it to the caller. If Prepare throws, the pointer
// closes the session.
std::unique_ptr<StoreConnection> PostgresStore::Connect() {
  auto connection = std::make_unique<PostgresConnection>(url_);
  connection->Prepare();
  return connection;
}

}  // namespace backend
