#include "engine/core/PrefsFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/PrefsRows.h"

namespace engine::prefs_file {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value NOT NULL)";

// Reads that only look wait this long for a writer elsewhere; the writable open has already waited.
constexpr int kReadBusyMilliseconds = 100;
// Row numbers a salvage tries one by one beyond those the scans found.
constexpr std::int64_t kMaxProbedRow = 100000;

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

Reading Failure(sqlite3* db, const std::string& step) {
  return {IsDamage(sqlite3_extended_errcode(db)) ? Outcome::Damaged : Outcome::Trouble,
          step + ": " + sqlite3_errmsg(db),
          {}};
}

// One row as the game writes it (key, kind, value from column 0), or why it is not one.
std::optional<std::pair<std::string, Prefs::Value>> DecodeRow(const Statement& q, std::string& why) {
  if (sqlite3_column_type(q.stmt, 0) != SQLITE_TEXT) {
    why = "a key that is not text";
    return std::nullopt;
  }
  std::string key = q.Text(0);
  const int valueType = sqlite3_column_type(q.stmt, 2);
  const std::int64_t kind = sqlite3_column_type(q.stmt, 1) == SQLITE_INTEGER ? sqlite3_column_int64(q.stmt, 1) : -1;
  switch (kind) {
    case kInt: {
      const std::int64_t v = sqlite3_column_int64(q.stmt, 2);
      if (valueType == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return std::pair{std::move(key), Prefs::Value{static_cast<int>(v)}};
      break;
    }
    case kFloat:
      if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)
        return std::pair{std::move(key), Prefs::Value{static_cast<float>(sqlite3_column_double(q.stmt, 2))}};
      break;
    case kText:
      if (valueType == SQLITE_TEXT) return std::pair{std::move(key), Prefs::Value{q.Text(2)}};
      break;
    default:
      why = "key \"" + key + "\" has an unknown kind";
      return std::nullopt;
  }
  why = "key \"" + key + "\" holds a value of the wrong type";
  return std::nullopt;
}

// Rows the game did not write: left in the file, left out of the store, told in one log line.
struct Skipped {
  int count = 0;
  std::string first;
  void Note(std::string why) {
    if (count++ == 0) first = std::move(why);
  }
  void Log(const fs::path& file) const {
    if (count == 0) return;
    Log::Warning("Preference store " + file.string() + ": left out " + std::to_string(count) +
                 " row(s) the game did not write (the first: " + first + ")");
  }
};

Reading CheckAndRead(sqlite3* db, const fs::path& file) {
  {
    Statement check(db, "PRAGMA integrity_check(1)");
    if (!check || check.Step() != SQLITE_ROW) return Failure(db, "integrity check");
    if (const std::string verdict = check.Text(0); verdict != "ok")
      return {Outcome::Damaged, "integrity check: " + verdict, {}};
  }
  Statement q(db, "SELECT key, kind, value FROM prefs");
  if (!q) return Failure(db, "reading its rows");
  Reading read{Outcome::Read, {}, {}};
  Skipped skipped;
  int rc;
  std::string why;
  while ((rc = q.Step()) == SQLITE_ROW) {
    if (auto row = DecodeRow(q, why))
      read.values.insert_or_assign(std::move(row->first), std::move(row->second));
    else
      skipped.Note(why);
  }
  if (rc != SQLITE_DONE) return Failure(db, "reading its rows");
  skipped.Log(file);
  return read;
}

// Checks the file on `db` and reads it; `empty` tells a file that holds no table yet (a new or 0-byte one).
Reading Inspect(sqlite3* db, const fs::path& file, bool& empty) {
  empty = false;
  bool ours = false;
  bool foreign = false;
  {
    Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'");
    if (!tables) return Failure(db, "reading its tables");
    int rc;
    while ((rc = tables.Step()) == SQLITE_ROW) (tables.Text(0) == "prefs" ? ours : foreign) = true;
    if (rc != SQLITE_DONE) return Failure(db, "reading its tables");
  }
  if (foreign) return {Outcome::Damaged, "it holds tables the game did not write", {}};
  if (!ours) {
    empty = true;
    return {Outcome::Read, {}, {}};
  }
  {
    Statement columns(db, "SELECT count(*), sum(name IN ('key', 'kind', 'value')) FROM pragma_table_info('prefs')");
    if (!columns || columns.Step() != SQLITE_ROW) return Failure(db, "reading its columns");
    if (sqlite3_column_int(columns.stmt, 0) != 3 || sqlite3_column_int(columns.stmt, 1) != 3)
      return {Outcome::Damaged, "its prefs table is not the game's", {}};
  }
  return CheckAndRead(db, file);
}

sqlite3* OpenReading(const std::string& name, int flags, std::string& failure) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    failure = std::string("open: ") + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kReadBusyMilliseconds);
  sqlite3_extended_result_codes(db, 1);
  return db;
}

// The file as an immutable URI: read as it lies, without its journal's index, which a read-only folder cannot
// hold. Only trusted when it reads whole, since it does not see another process's locks either.
std::string ImmutableUri(const fs::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

Reading ReadOnce(const std::string& name, int flags, const fs::path& file) {
  Reading failed{Outcome::Trouble, {}, {}};
  sqlite3* db = OpenReading(name, flags, failed.reason);
  if (!db) return failed;
  bool empty = false;
  Reading read = Inspect(db, file, empty);
  sqlite3_close(db);
  return read;
}

void CollectRowIds(sqlite3* db, const char* sql, std::set<std::int64_t>& ids) {
  Statement q(db, sql);
  if (!q) return;
  while (q.Step() == SQLITE_ROW) ids.insert(sqlite3_column_int64(q.stmt, 0));
}

}  // namespace

bool IsDamage(int errorCode) {
  const int primary = errorCode & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Reading OpenForWriting(const fs::path& file, Prefs::Journal journal, int busyMilliseconds, sqlite3*& db) {
  db = nullptr;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Reading failed{Outcome::Trouble, std::string("open: ") + (handle ? sqlite3_errmsg(handle) : "out of memory"), {}};
    sqlite3_close(handle);
    return failed;
  }
  sqlite3_busy_timeout(handle, busyMilliseconds);
  sqlite3_extended_result_codes(handle, 1);
  bool empty = false;
  Reading read = Inspect(handle, file, empty);
  if (read.outcome == Outcome::Read) {
    const bool wal = journal == Prefs::Journal::WriteAhead;
    const char* mode = wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
    // A new file holds nothing to lose yet: it is set up and checkpointed without waiting for the disk, which the
    // first save then does. A crash before that leaves an empty file, a first run again.
    const bool ready = empty ? Exec(handle, "PRAGMA synchronous=OFF") && Exec(handle, mode) && Exec(handle, kSchema) &&
                                   (!wal || Exec(handle, "PRAGMA wal_checkpoint(TRUNCATE)")) &&
                                   Exec(handle, "PRAGMA synchronous=FULL")
                             : Exec(handle, mode) && Exec(handle, "PRAGMA synchronous=FULL");
    if (!ready) read = Failure(handle, empty ? "setting it up" : "opening its journal");
  }
  if (read.outcome != Outcome::Read) {
    sqlite3_close(handle);
    return read;
  }
  db = handle;
  return read;
}

Reading ReadWithoutWriting(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    if (ec) return {Outcome::Trouble, "cannot see the file: " + ec.message(), {}};
    return {Outcome::Read, {}, {}};
  }
  Reading read = ReadOnce(file.string(), SQLITE_OPEN_READONLY, file);
  if (read.outcome != Outcome::Trouble) return read;
  Reading immutable = ReadOnce(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, file);
  return immutable.outcome == Outcome::Read ? immutable : read;
}

Salvage SalvageRows(const fs::path& file) {
  Salvage salvage;
  std::string failure;
  sqlite3* db = OpenReading(file.string(), SQLITE_OPEN_READONLY, failure);
  if (db && !Exec(db, "SELECT count(*) FROM sqlite_master")) {
    sqlite3_close(db);
    db = OpenReading(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, failure);
  }
  if (!db) return salvage;
  // Row numbers from the table read from both ends (a damaged page stops a scan) and from the key index.
  std::set<std::int64_t> known;
  CollectRowIds(db, "SELECT rowid FROM prefs NOT INDEXED ORDER BY rowid", known);
  CollectRowIds(db, "SELECT rowid FROM prefs NOT INDEXED ORDER BY rowid DESC", known);
  CollectRowIds(db, "SELECT rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1", known);
  Skipped skipped;
  std::string why;
  std::set<std::int64_t> held = known;
  Statement row(db, "SELECT key, kind, value FROM prefs WHERE rowid = ?1");
  if (row) {
    std::set<std::int64_t> tried = known;
    const std::int64_t last = known.empty() ? 0 : std::min(*known.rbegin(), kMaxProbedRow);
    for (std::int64_t id = 1; id <= last; ++id) tried.insert(id);
    for (const std::int64_t id : tried) {
      sqlite3_reset(row.stmt);
      sqlite3_bind_int64(row.stmt, 1, id);
      if (row.Step() != SQLITE_ROW) continue;
      held.insert(id);
      if (auto decoded = DecodeRow(row, why)) {
        salvage.values.insert_or_assign(std::move(decoded->first), std::move(decoded->second));
      } else {
        held.erase(id);
        skipped.Note(why);
      }
    }
  } else {
    // No row numbers (a table without them): one scan, as far as it goes.
    Statement scan(db, "SELECT key, kind, value FROM prefs");
    while (scan && scan.Step() == SQLITE_ROW) {
      if (auto decoded = DecodeRow(scan, why))
        salvage.values.insert_or_assign(std::move(decoded->first), std::move(decoded->second));
      else
        skipped.Note(why);
    }
  }
  sqlite3_close(db);
  skipped.Log(file);
  salvage.total = static_cast<int>(std::max(held.size(), salvage.values.size()));
  return salvage;
}

}  // namespace engine::prefs_file
