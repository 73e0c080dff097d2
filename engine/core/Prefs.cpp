/*
 * Serves preferences from memory and writes changes to SQLite in batches. Reads are answered from
 * values_ alone, which LoadAll fills once on opening. Each edit changes values_ at once and is
 * also recorded in pending_ or clearAll_, which Save replays in one transaction. Without an open
 * database the store still works in memory.
 */
#include "engine/core/Prefs.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/core/MoveAside.h"

namespace engine {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value NOT NULL)";

// These numbers are stored in the file and must match the CHECK in kSchema, so existing ones
// cannot be renumbered.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

// Finalizes its statement when the scope ends. A failed prepare leaves stmt null, which callers
// test through the bool conversion.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  explicit operator bool() const { return stmt != nullptr; }
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

Prefs::Prefs(std::filesystem::path file, Journal journal) : file_(std::move(file)), journal_(journal) {
  if (file_.empty()) return;
  // When SQLite reports no error, the file was readable but was refused by LoadAll. The message is
  // copied into a std::string before Close frees the connection it belongs to.
  if (!Open() || !LoadAll())
    MoveAsideAndRecreate(db_ && sqlite3_errcode(db_) != SQLITE_OK ? sqlite3_errmsg(db_) : "not a preference store");
}

Prefs::~Prefs() { Close(); }

void Prefs::Close() {
  // A failed open can still leave a handle, so this is needed after failures too.
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool Prefs::Open() {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  // Asked before opening, since opening may create the file.
  const bool fresh = !std::filesystem::exists(file_, ec);
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return false;
  // Waits up to two seconds for a lock held by another connection before giving up.
  sqlite3_busy_timeout(db_, 2000);
  const char* mode = journal_ == Journal::WriteAhead ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
  if (!fresh) return Exec(db_, mode) && Exec(db_, "PRAGMA synchronous=FULL") && Exec(db_, kSchema);
  // A new file holds nothing to lose yet: it is set up and checkpointed without waiting for the disk, which the
  // first save then does. A crash before that leaves an empty or unreadable file, which is started afresh or
  // moved aside like any damaged one.
  return Exec(db_, "PRAGMA synchronous=OFF") && Exec(db_, mode) && Exec(db_, kSchema) &&
         (journal_ != Journal::WriteAhead || Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)")) &&
         Exec(db_, "PRAGMA synchronous=FULL");
}

bool Prefs::LoadAll() {
  {
    // Any other table means the file belongs to something else.
    Statement foreign(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> 'prefs'");
    if (!foreign || sqlite3_step(foreign.stmt) != SQLITE_ROW || sqlite3_column_int(foreign.stmt, 0) != 0) return false;
  }
  Statement q(db_, "SELECT key, kind, value FROM prefs");
  if (!q) return false;
  values_.clear();
  int rc;
  while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0)));
    switch (sqlite3_column_int(q.stmt, 1)) {
      case kInt: values_[key] = sqlite3_column_int(q.stmt, 2); break;
      // Saved floats were widened to double, so narrowing them returns the same value.
      case kFloat: values_[key] = static_cast<float>(sqlite3_column_double(q.stmt, 2)); break;
      default: {
        const unsigned char* text = sqlite3_column_text(q.stmt, 2);
        values_[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
  }
  // Any other code means the read broke off partway, and the partial result must not pass for the
  // whole store.
  return rc == SQLITE_DONE;
}

void Prefs::MoveAsideAndRecreate(const std::string& reason) {
  // The connection must be closed before its file is renamed.
  Close();
  const std::filesystem::path aside = MoveAside(file_);
  movedAside_ = true;
  Log::Error("Preference store " + file_.string() + " is unreadable (" + reason + "); moved to " + aside.string() +
             " and started empty");
  values_.clear();
  if (!Open()) {
    Log::Error("Preference store " + file_.string() + " cannot be created; settings will not be kept");
    Close();
  }
}

std::optional<Prefs::Value> Prefs::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  auto v = Get(key);
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  auto v = Get(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto v = Get(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::Set(std::string_view key, Value value) {
  values_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

void Prefs::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  // Recorded even if the key is not in memory; deleting an absent row does no harm.
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

void Prefs::DeleteAll() {
  values_.clear();
  // Earlier edits are moot once everything is cleared, but edits made afterwards are kept and
  // applied on top.
  pending_.clear();
  clearAll_ = true;
}

bool Prefs::Save() {
  if (!db_) {
    pending_.clear();
    clearAll_ = false;
    // Succeeds for a memory-only store and fails when a file was wanted but could not be opened.
    // Pending edits are dropped, having nowhere to go.
    return file_.empty();
  }
  if (pending_.empty() && !clearAll_) return true;
  // Takes the write lock up front, so a competing writer is met here and not halfway through.
  bool ok = Exec(db_, "BEGIN IMMEDIATE");
  // Must come before the pending writes: DeleteAll followed by SetInt("a", 1) leaves just "a".
  if (ok && clearAll_) ok = Exec(db_, "DELETE FROM prefs");
  {
    Statement upsert(db_,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    Statement erase(db_, "DELETE FROM prefs WHERE key = ?1");
    ok = ok && upsert && erase;
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
      const auto& [key, value] = *it;
      sqlite3_stmt* s = value ? upsert.stmt : erase.stmt;
      // A statement that has been stepped must be reset before it accepts new bindings.
      sqlite3_reset(s);
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (value) {
        if (auto* i = std::get_if<int>(&*value)) {
          sqlite3_bind_int(s, 2, kInt);
          sqlite3_bind_int(s, 3, *i);
        } else if (auto* f = std::get_if<float>(&*value)) {
          sqlite3_bind_int(s, 2, kFloat);
          sqlite3_bind_double(s, 3, *f);
        } else {
          const auto& t = std::get<std::string>(*value);
          sqlite3_bind_int(s, 2, kText);
          sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
      }
      ok = sqlite3_step(s) == SQLITE_DONE;
    }
  }
  if (ok) ok = Exec(db_, "COMMIT");
  if (!ok) {
    // The message is read before ROLLBACK, which would replace it. Pending edits stay, so the next
    // Save tries them again.
    Log::Error(std::string("Preference store could not save: ") + sqlite3_errmsg(db_));
    Exec(db_, "ROLLBACK");
    return false;
  }
  pending_.clear();
  clearAll_ = false;
  // Runs last, so a callback that edits or saves again starts from an empty pending list.
  if (saved_) saved_();
  return true;
}

}  // namespace engine
