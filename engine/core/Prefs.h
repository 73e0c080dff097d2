// Typed key-value preference store on SQLite. Writes are pending until Save(), which commits them all in one
// transaction, so a crash loses only what was not saved.
//
// Damage (not a database, a failed integrity check, tables the game did not write) is salvaged: every row that
// can still be read is copied into a fresh file and the damaged one is kept beside it. Trouble (busy, locked, a
// full disk, a read-only folder, a file that cannot be opened) leaves the file where it is: play goes on from
// memory, and saving is tried again with a growing pause (Retry) and at every Save, until it works; what still
// waits is kept in a small file beside it where the folder allows, for the next run. What the player should
// hear of either comes out of TakeNews, once.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

// Something the player should be told about their saved progress.
struct StoreNews {
  enum class Kind {
    Restored,      // the file was damaged: `restored` of `total` entries came back; the damaged file is kept aside
    CannotSave,    // progress cannot be saved right now; play goes on and it is kept in memory
    CanSaveAgain,  // saving works again, and what was kept in memory is saved
    // the game's own online records on this device (the embedded backend) were damaged: `restored` of `total`
    // came back, the damaged file is kept aside, and the player's published firework is put back
    OnlineRestored,
    OtherTab,  // the browser: another tab keeps the progress; what is played in this one is not kept
  };
  Kind kind = Kind::Restored;
  int restored = 0;
  int total = 0;
  friend bool operator==(const StoreNews&, const StoreNews&) = default;
};

class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;

  // How the file guards a transaction: a write-ahead log, or a rollback journal for file systems without shared
  // memory (the browser's), where a copy of the folder taken between transactions is always whole.
  enum class Journal { WriteAhead, Rollback };

  // An empty path keeps everything in memory (tests, headless runs without a data folder).
  explicit Prefs(std::filesystem::path file = {}, Journal journal = Journal::WriteAhead);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // A value stored with another type reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits every pending write in one transaction. Returns false (and logs) when the file cannot take them now;
  // they stay pending and are tried again.
  bool Save();
  // Tries again to reach the file and save, when saving is in trouble and the pause since the last try has
  // passed. `now` is a clock in seconds (the engine's unscaled time, each frame).
  void Retry(double now);
  // False while saving is in trouble.
  bool CanSave() const { return !trouble_; }
  // When the next try is due while in trouble, on Retry's clock.
  double RetryAt() const { return retryAt_; }
  // False while the file could not be read at all (locked at start): its values join the store once it can be,
  // under what was set meanwhile.
  bool ContentKnown() const { return known_; }
  // Called after each Save that wrote to the file (the browser copies the data folder to lasting storage).
  void OnSaved(std::function<void()> saved) { saved_ = std::move(saved); }

  std::optional<Value> Get(std::string_view key) const;
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }
  const std::filesystem::path& file() const { return file_; }
  // The oldest thing the player has not been told yet.
  std::optional<StoreNews> TakeNews();
  // News of another of the player's stores on this device, told the same way.
  void Tell(StoreNews news) { news_.push_back(news); }

  // Pauses between tries while saving is in trouble: the first, and the longest it grows to.
  static constexpr double FIRST_RETRY_SECONDS = 1;
  static constexpr double LONGEST_RETRY_SECONDS = 30;

 private:
  void Set(std::string_view key, Value value);
  // Opens and reads the file, handling damage and trouble; true when it is open for writing.
  bool Connect();
  // Takes what the file holds as the store's content, under what was set since.
  void Adopt(std::map<std::string, Value, std::less<>> fileValues);
  void Salvage(const std::string& reason, bool memoryHoldsAll);
  bool Flush();
  // Keeps what is pending beside the file, for a later run, when the file cannot take it.
  void KeepUnsaved();
  void Trouble(const std::string& reason);
  void Close();

  std::filesystem::path file_;
  Journal journal_;
  std::function<void()> saved_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  // Pending changes: a value, or nullopt for a deletion. clearAll_ deletes every stored key first.
  std::map<std::string, std::optional<Value>, std::less<>> pending_;
  bool clearAll_ = false;
  bool known_ = true;
  bool unsavedKept_ = false;  // a file of unsaved writes lies beside the store
  bool trouble_ = false;
  double now_ = 0;
  double retryAt_ = 0;
  double retryPause_ = FIRST_RETRY_SECONDS;
  std::deque<StoreNews> news_;
};

}  // namespace engine
