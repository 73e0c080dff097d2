// Typed key-value preference store on SQLite. Writes are pending until Save(), which commits them all in one
// transaction, so a crash loses only what was not saved. A damaged or foreign file is moved aside.
#pragma once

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

  // Commits every pending write in one transaction. Returns false (and logs) when the disk refuses.
  bool Save();
  // Called after each Save that wrote to the file (the browser copies the data folder to lasting storage).
  void OnSaved(std::function<void()> saved) { saved_ = std::move(saved); }

  std::optional<Value> Get(std::string_view key) const;
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }
  const std::filesystem::path& file() const { return file_; }
  // True once after opening found the file damaged and moved it aside, so the player is told one time.
  bool TakeMovedAside() { return std::exchange(movedAside_, false); }

 private:
  void Set(std::string_view key, Value value);
  bool Open();
  bool LoadAll();
  void Close();
  void MoveAsideAndRecreate(const std::string& reason);

  std::filesystem::path file_;
  Journal journal_;
  std::function<void()> saved_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  // Pending changes: a value, or nullopt for a deletion. clearAll_ deletes every stored key first.
  std::map<std::string, std::optional<Value>, std::less<>> pending_;
  bool clearAll_ = false;
  bool movedAside_ = false;
};

}  // namespace engine
