/*
 * Serves reads from a map in memory and queues changes beside it, so a getter doesn't touch the
 * file. Save opens the file through Connect when there is no connection, and Flush then writes the
 * queue in one transaction. Damage met while opening or saving goes to Salvage, which sets the
 * file aside and queues every value for a fresh one. Other failures go to Trouble, which schedules
 * the next try for Retry to make. A commit empties the queue, and a successful Flush ends the
 * trouble.
 */
#include "engine/core/Prefs.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MoveAside.h"
#include "engine/core/PrefsFile.h"
#include "engine/core/PrefsRows.h"
#include "engine/core/UnsavedWrites.h"

namespace engine {

namespace pf = prefs_file;

namespace {

// How long a save waits for another writer of the file; tries while saving is in trouble do not hold up a frame.
constexpr int kBusyMilliseconds = 2000;
constexpr int kTroubleBusyMilliseconds = 50;

using prefs_file::Statement;
using enum prefs_file::Kind;

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Fills ?2 and ?3 of the insert; the caller binds the key as ?1. SQLITE_TRANSIENT makes SQLite
// take its own copy of the text.
void Bind(sqlite3_stmt* s, const Prefs::Value& value) {
  if (const auto* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(s, 2, kInt);
    sqlite3_bind_int(s, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(s, 2, kFloat);
    sqlite3_bind_double(s, 3, *f);
  } else {
    const auto& t = std::get<std::string>(value);
    sqlite3_bind_int(s, 2, kText);
    sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  }
}

}  // namespace

Prefs::Prefs(std::filesystem::path file, Journal journal) : file_(std::move(file)), journal_(journal) {
  if (file_.empty()) return;
  // Stays false until Adopt has merged the file's content. The queue can already hold entries
  // after Connect, from a salvage or an earlier run's unsaved writes, and those are written at
  // once.
  known_ = false;
  if (Connect() && !pending_.empty()) Flush();
}

Prefs::~Prefs() {
  // What the game asked to save while the file was in trouble gets one last try.
  if (trouble_) Save();
  Close();
}

void Prefs::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool Prefs::Connect() {
  const pf::Reading opened =
      pf::OpenForWriting(file_, journal_, trouble_ ? kTroubleBusyMilliseconds : kBusyMilliseconds, db_);
  if (opened.outcome == pf::Outcome::Read) {
    Adopt(opened.values);
    unsaved_writes::Reserve(file_);
    return true;
  }
  if (opened.outcome == pf::Outcome::Damaged) {
    Salvage(opened.reason, false);
    return db_ != nullptr;
  }
  // Past this point the file is neither open for writing nor found damaged.
  if (known_) {
    // Memory already holds what the file does: a try while in trouble does not read it again.
    Trouble(opened.reason);
    return false;
  }
  // A file that cannot be opened for writing may still be readable, so the game can start with its
  // values. If this read fails as well, known_ stays false and a later Connect tries again.
  const pf::Reading read = pf::ReadWithoutWriting(file_);
  if (read.outcome == pf::Outcome::Damaged) {
    Salvage(read.reason, false);
    return db_ != nullptr;
  }
  if (read.outcome == pf::Outcome::Read) Adopt(read.values);
  Trouble(opened.reason + (read.outcome == pf::Outcome::Read ? "; it was read without writing" : "; " + read.reason));
  return false;
}

// Layers three sources, the newest winning: the file, then writes an earlier run left unsaved,
// then this run's queue. With 5 in the file, 6 left unsaved and 7 set in this run, the key ends as
// 7.
void Prefs::Adopt(std::map<std::string, Value, std::less<>> fileValues) {
  values_ = clearAll_ ? decltype(values_){} : std::move(fileValues);
  for (const auto& [key, value] : pending_) {
    if (value)
      values_.insert_or_assign(key, *value);
    else
      values_.erase(key);
  }
  known_ = true;
  // Writes an earlier run could not save come under everything set in this one.
  auto unsaved = unsaved_writes::Read(file_);
  if (!unsaved || (unsaved->writes.empty() && !unsaved->clearAll)) return;
  unsavedKept_ = true;
  if (unsaved->clearAll && pending_.empty() && !clearAll_) {
    clearAll_ = true;
    values_.clear();
  }
  for (const auto& [key, value] : unsaved->writes) {
    // A key already queued in this run refuses the older write. Otherwise the older write joins
    // the queue, so the next Flush stores it.
    if (!pending_.try_emplace(key, value).second) continue;
    if (value)
      values_.insert_or_assign(key, *value);
    else
      values_.erase(key);
  }
}

// With memoryHoldsAll the values in memory are complete and no rows are read from the damaged
// file. Callers learn the result from db_, which is open only if a fresh file could be made. The
// connection is closed before the file is renamed.
void Prefs::Salvage(const std::string& reason, bool memoryHoldsAll) {
  Close();
  const pf::Salvage salvage = memoryHoldsAll ? pf::Salvage{} : pf::SalvageRows(file_);
  const std::filesystem::path aside = MoveAside(file_);
  if (aside.empty()) {
    Log::Error("Preference store " + file_.string() + " is damaged (" + reason +
               ") and cannot be set aside; play goes on with the " + std::to_string(salvage.values.size()) +
               " entries that could be read");
    if (!memoryHoldsAll) Adopt(salvage.values);
    Trouble("the damaged file cannot be set aside");
    return;
  }
  const int total = memoryHoldsAll ? static_cast<int>(values_.size()) : salvage.total;
  const int restored = memoryHoldsAll ? total : static_cast<int>(salvage.values.size());
  Log::Error("Preference store " + file_.string() + " is damaged (" + reason + "); " + std::to_string(restored) +
             " of " + std::to_string(total) + " entries restored, the damaged file is kept as " + aside.string());
  news_.push_back({StoreNews::Kind::Restored, restored, total});
  // Everything that came back goes into the fresh file, under what was set since.
  if (!memoryHoldsAll) Adopt(salvage.values);
  for (const auto& [key, value] : values_) pending_.try_emplace(key, value);
  const pf::Reading fresh =
      pf::OpenForWriting(file_, journal_, trouble_ ? kTroubleBusyMilliseconds : kBusyMilliseconds, db_);
  if (fresh.outcome != pf::Outcome::Read)
    Trouble("a fresh file cannot be made: " + fresh.reason);
  else
    unsaved_writes::Reserve(file_);
}

// Each failure doubles the pause up to the limit: failing at 10 s sets the next try for 11,
// failing then sets 13, then 17. Only the first failure of a spell is logged and told to the
// player.
void Prefs::Trouble(const std::string& reason) {
  retryAt_ = now_ + retryPause_;
  retryPause_ = std::min(retryPause_ * 2, LONGEST_RETRY_SECONDS);
  if (trouble_) return;
  trouble_ = true;
  news_.push_back({StoreNews::Kind::CannotSave, 0, 0});
  Log::Warning("Preference store " + file_.string() + " cannot be saved right now (" + reason +
               "); play goes on from memory and saving is tried again");
}

void Prefs::Retry(double now) {
  // Stored before Save runs, because Trouble counts the next pause from now_.
  now_ = now;
  if (trouble_ && now >= retryAt_) Save();
}

std::optional<StoreNews> Prefs::TakeNews() {
  if (news_.empty()) return std::nullopt;
  StoreNews news = news_.front();
  news_.pop_front();
  return news;
}

std::optional<Prefs::Value> Prefs::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// Types are not converted: a stored float 1.0 read here gives the default.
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

// The map takes a copy first and the queue takes the original by move; swapping the two would
// store a moved-from value.
void Prefs::Set(std::string_view key, Value value) {
  values_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

void Prefs::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  // Queued even when memory lacks the key, since the file may hold it while its content is still
  // unknown.
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

void Prefs::DeleteAll() {
  values_.clear();
  // Earlier queued changes are moot once everything goes. Later ones survive, because Flush
  // deletes all rows before it applies the queue.
  pending_.clear();
  clearAll_ = true;
}

bool Prefs::Save() {
  // With no file there is nothing to commit, so the queue is just emptied and the save counts as
  // done.
  if (file_.empty()) {
    pending_.clear();
    clearAll_ = false;
    return true;
  }
  if (!db_ && !Connect()) {
    KeepUnsaved();
    return false;
  }
  return Flush();
}

void Prefs::KeepUnsaved() {
  if (pending_.empty() && !clearAll_) return;
  // The flag tells the next successful Flush to remove the kept file.
  if (unsaved_writes::Keep(file_, {pending_, clearAll_})) unsavedKept_ = true;
}

bool Prefs::Flush() {
  // A file found damaged while saving is salvaged once from memory, which holds all it held, and saved again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!db_) return false;
    // With nothing to write, an open connection is enough to end the trouble below.
    if (pending_.empty() && !clearAll_) break;
    sqlite3_busy_timeout(db_, trouble_ ? kTroubleBusyMilliseconds : kBusyMilliseconds);
    // Takes the write lock up front, so another writer is waited for here and not halfway through
    // the changes.
    bool ok = Exec(db_, "BEGIN IMMEDIATE");
    if (ok && clearAll_) ok = Exec(db_, "DELETE FROM prefs");
    {
      // A delete and an insert rather than an upsert, so a table another program made without a unique key
      // takes saves too.
      Statement erase(db_, "DELETE FROM prefs WHERE key = ?1");
      Statement insert(db_, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
      ok = ok && erase && insert;
      for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const auto& [key, value] = *it;
        // A statement that has been stepped must be reset before it can be bound again.
        sqlite3_reset(erase.stmt);
        sqlite3_bind_text(erase.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(erase.stmt) == SQLITE_DONE;
        // A queued deletion is complete after the erase; only a value goes on to the insert.
        // Erasing a key that has no row also ends in SQLITE_DONE.
        if (!ok || !value) continue;
        sqlite3_reset(insert.stmt);
        sqlite3_bind_text(insert.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        Bind(insert.stmt, *value);
        ok = sqlite3_step(insert.stmt) == SQLITE_DONE;
      }
    }
    if (ok) ok = Exec(db_, "COMMIT");
    if (ok) {
      // Emptied only after the commit, so a failed attempt leaves every change queued. The kept
      // file is likewise forgotten only once its writes are in the store.
      pending_.clear();
      clearAll_ = false;
      if (unsavedKept_) unsaved_writes::Forget(file_);
      unsavedKept_ = false;
      if (saved_) saved_();
      break;
    }
    // Read before the rollback, which would replace the connection's error code and message.
    const int code = sqlite3_extended_errcode(db_);
    const std::string why = sqlite3_errmsg(db_);
    Exec(db_, "ROLLBACK");
    if (!pf::IsDamage(code) || attempt > 0) {
      Trouble("saving: " + why);
      KeepUnsaved();
      return false;
    }
    // Salvage queues all values again for the second attempt. If it could not open a fresh file,
    // db_ is null and the loop returns false.
    Salvage("saving: " + why, known_);
  }
  if (!db_) return false;
  if (trouble_) {
    trouble_ = false;
    // The next spell of trouble starts again from the shortest pause.
    retryPause_ = FIRST_RETRY_SECONDS;
    news_.push_back({StoreNews::Kind::CanSaveAgain, 0, 0});
    Log::Info("Preference store " + file_.string() + " can be saved again; everything kept meanwhile is saved");
  }
  return true;
}

}  // namespace engine
