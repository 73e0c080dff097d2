/*
 * Compares an open SQLite file with a reference database, and copies rows out of a damaged file,
 * reading the table list from a live schema instead of naming tables in code. The two checks walk
 * the reference's tables and throw through Fail, which tells damage from other trouble. The copy
 * walks the fresh file's tables and returns zero counts when a file cannot be opened or attached.
 * Statement finalizes each prepared statement on scope exit.
 */
#include "server/sqlite/SqliteSalvage.h"

#include <sqlite3.h>

#include <string>
#include <vector>

#include "server/sqlite/SqliteStore.h"

namespace backend {

namespace {

class Statement {
 public:
  // A failed prepare leaves stmt_ null, which callers test before stepping; finalizing null does
  // nothing.
  Statement(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  int Step() const { return sqlite3_step(stmt_); }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? text : "";
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

bool IsDamage(sqlite3* db) {
  // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff gives 11, SQLITE_CORRUPT.
  const int primary = sqlite3_extended_errcode(db) & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  const std::string message = "sqlite: " + what + ": " + sqlite3_errmsg(db);
  if (IsDamage(db)) throw DamagedStoreError(message);
  throw StoreError(message);
}

std::string Quoted(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

struct Column {
  std::string name;
  bool hasDefault = false;
  int keyPosition = 0;  // 1-based place in the primary key, 0 when not in it
};

struct Table {
  std::string name;
  std::vector<Column> columns;
};

// The tables of `db` in the order they were made (so a table comes after those it refers to), with their columns.
std::vector<Table> Tables(sqlite3* db) {
  std::vector<Table> tables;
  {
    // A bare underscore in LIKE matches any character, so it is escaped: sqlite_sequence is
    // skipped, a table called sqliteX is kept.
    Statement q(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' "
                    "ORDER BY rowid");
    if (!q) Fail(db, "tables");
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) tables.push_back({q.Text(0), {}});
    if (rc != SQLITE_DONE) Fail(db, "tables");
  }
  for (Table& table : tables) {
    Statement q(db, "SELECT name, dflt_value IS NOT NULL, pk FROM pragma_table_info(?1)");
    if (!q) Fail(db, "columns");
    sqlite3_bind_text(q.get(), 1, table.name.c_str(), -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW)
      table.columns.push_back({q.Text(0), sqlite3_column_int(q.get(), 1) != 0, sqlite3_column_int(q.get(), 2)});
    if (rc != SQLITE_DONE) Fail(db, "columns");
  }
  return tables;
}

std::string ColumnList(const Table& table) {
  std::string list;
  for (const Column& c : table.columns) list += (list.empty() ? "" : ", ") + Quoted(c.name);
  return list;
}

// The primary key, in key order, each followed by `direction`.
std::string KeyOrder(const Table& table, const char* direction) {
  std::vector<std::string> key;
  for (const Column& c : table.columns)
    if (c.keyPosition > 0) {
      // Columns arrive in table order, not key order, so the list grows to the position needed and
      // each name goes into its own slot. For user_data and "ASC" the result is "player_id" ASC,
      // "key" ASC.
      if (key.size() < static_cast<std::size_t>(c.keyPosition)) key.resize(static_cast<std::size_t>(c.keyPosition));
      key[static_cast<std::size_t>(c.keyPosition - 1)] = Quoted(c.name) + " " + direction;
    }
  std::string order;
  for (const std::string& k : key) order += (order.empty() ? "" : ", ") + k;
  return order.empty() ? std::string("rowid ") + direction : order;
}

}  // namespace

void CheckForeignTables(sqlite3* db, sqlite3* reference) {
  for (const Table& needed : Tables(reference)) {
    Statement q(db, "SELECT name FROM pragma_table_info(?1)");
    if (!q) Fail(db, "columns");
    sqlite3_bind_text(q.get(), 1, needed.name.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::string> present;
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) present.push_back(q.Text(0));
    if (rc != SQLITE_DONE) Fail(db, "columns");
    if (present.empty()) continue;  // made by the migration
    for (const Column& c : needed.columns) {
      // Migration can add a column that has a default, so its absence is no objection: players
      // without name_seq passes, players without created_at throws.
      if (c.hasDefault) continue;
      bool found = false;
      for (const std::string& p : present) found = found || p == c.name;
      if (!found)
        throw DamagedStoreError("sqlite: the table " + needed.name + " is not the store's: it has no column " + c.name);
    }
  }
}

void ReadEachTable(sqlite3* db, sqlite3* reference) {
  for (const Table& needed : Tables(reference)) {
    Statement q(db, "SELECT * FROM " + Quoted(needed.name) + " LIMIT 1");
    if (!q) Fail(db, "reading " + needed.name);
    const int rc = q.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(db, "reading " + needed.name);
  }
}

SalvageCount CopyReadableRows(const std::filesystem::path& damaged, const std::filesystem::path& fresh) {
  SalvageCount count;
  sqlite3* to = nullptr;
  if (sqlite3_open_v2(fresh.c_str(), &to, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(to);
    return count;
  }
  sqlite3_busy_timeout(to, 10000);
  sqlite3_exec(to, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
  std::vector<Table> tables;
  try {
    tables = Tables(to);
  } catch (const StoreError&) {
    sqlite3_close_v2(to);
    return count;
  }
  Statement attach(to, "ATTACH DATABASE ?1 AS damaged");
  sqlite3_bind_text(attach.get(), 1, damaged.c_str(), -1, SQLITE_TRANSIENT);
  if (attach.Step() != SQLITE_DONE) {
    // The attach statement is still alive here; close_v2 accepts that and frees the handle once
    // the statement is finalized, where sqlite3_close would refuse.
    sqlite3_close_v2(to);
    return count;
  }
  sqlite3_exec(to, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (const Table& table : tables) {
    const std::string columns = ColumnList(table);
    std::string marks;
    for (std::size_t i = 0; i < table.columns.size(); ++i) marks += i ? ", ?" : "?";
    Statement insert(to, "INSERT OR IGNORE INTO main." + Quoted(table.name) + " (" + columns + ") VALUES (" + marks +
                             ")");
    if (!insert) continue;
    // With keys 1 to 5 and the page of 3 unreadable, the ascending scan yields 1 and 2 and the
    // descending one 5 and 4, so four rows come back.
    for (const char* direction : {"ASC", "DESC"}) {
      // Columns an older damaged file lacks make the read fail: nothing of that table can be taken.
      Statement read(to, "SELECT " + columns + " FROM damaged." + Quoted(table.name) + " ORDER BY " +
                             KeyOrder(table, direction));
      if (!read) break;
      while (read.Step() == SQLITE_ROW) {
        // A statement that has been stepped refuses new bindings until it is reset.
        sqlite3_reset(insert.get());
        for (int i = 0; i < static_cast<int>(table.columns.size()); ++i)
          sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(read.get(), i));
        if (insert.Step() != SQLITE_DONE) {
          // OR IGNORE does not cover foreign keys, so a row without its player ends up here.
          // Counting in the ascending pass alone keeps a row refused in both passes from counting
          // twice.
          if (direction[0] == 'A') ++count.total;  // against the fresh file's rules (its player was lost)
        } else if (sqlite3_changes(to) == 1) {
          // A row whose key is already in the fresh file is ignored with zero changes, so a keyed
          // row met in both passes counts once.
          ++count.restored;
          ++count.total;
        }
      }
    }
  }
  sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_exec(to, "DETACH DATABASE damaged", nullptr, nullptr, nullptr);
  sqlite3_close_v2(to);
  return count;
}

}  // namespace backend
