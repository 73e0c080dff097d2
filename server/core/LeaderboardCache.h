// Leaderboards kept in memory between writes: a board is read from the store whole, once per version, and every
// page and window is then cut from memory, the caller's position found by a hash lookup.
//
//   if (auto board = cache.Find(name, db.ReadBoardVersion(name))) return board->Json(board->Around(playerId, 100));
//   // else read the version and the whole board in one read transaction, then cache.Keep(name, snapshot)
#pragma once

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/core/Records.h"
#include "server/core/Store.h"

namespace backend {

// Positions [start, end) of a board.
struct BoardRange {
  std::int64_t start = 0;
  std::int64_t end = 0;
};

// One board as of one version, in rank order, with each entry's JSON made once. Never changed once made, so
// readers share it without a lock.
class BoardSnapshot {
 public:
  BoardSnapshot(BoardVersion version, std::vector<StoredEntry> rows);
  BoardSnapshot(const BoardSnapshot&) = delete;
  BoardSnapshot& operator=(const BoardSnapshot&) = delete;

  const BoardVersion& version() const { return version_; }
  bool empty() const { return rows_.empty(); }
  // Up to `max` entries from position `start`.
  BoardRange Page(std::int64_t start, std::int64_t max) const;
  // A window of up to `max` entries holding the player (centred where the board allows), else the top `max`.
  BoardRange Around(std::string_view playerId, std::int64_t max) const;

  std::vector<LeaderboardEntry> Entries(BoardRange range) const;
  // {"entries": [...]} as the JSON API answers.
  std::string Json(BoardRange range) const;

 private:
  BoardVersion version_;
  std::vector<StoredEntry> rows_;
  std::unordered_map<std::string_view, std::int64_t> positions_;  // keys view rows_
  // The entries' JSON objects, each followed by a comma; entry i starts at jsonStarts_[i].
  std::string json_;
  std::vector<std::size_t> jsonStarts_;
};

// Part of a snapshot, which it keeps alive.
struct BoardWindow {
  std::shared_ptr<const BoardSnapshot> board;
  BoardRange range;
  std::vector<LeaderboardEntry> Entries() const { return board->Entries(range); }
  std::string Json() const { return board->Json(range); }
};

// The newest snapshot of up to `maxBoards` boards; thread-safe.
class LeaderboardCache {
 public:
  explicit LeaderboardCache(std::size_t maxBoards) : maxBoards_(maxBoards) {}

  // The board's snapshot if it is at `version`, else null.
  std::shared_ptr<const BoardSnapshot> Find(std::string_view name, const BoardVersion& version) const;
  // Replaces the board's snapshot; when full, another board's is dropped to make room.
  void Keep(std::string_view name, std::shared_ptr<const BoardSnapshot> board);

 private:
  std::size_t maxBoards_;
  mutable std::shared_mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<const BoardSnapshot>> boards_;
};

}  // namespace backend
