// Leaderboards held in memory, each kept in rank order as writes arrive, so a page or a window around a player
// costs O(log n + M) and no write rebuilds a board. A board is read from the store whole the first time it is
// asked for; after that only what was written since is read (Store.h: the write sequence), at most once per
// `refresh` and before any read that follows a write made through this process, so every read sees this
// process's writes at once and other processes' writes within `refresh`. Display names are kept per player and
// change without touching the boards. Thread-safe: reads share one lock and copy out their entries.
//
//   Leaderboards boards(64, std::chrono::milliseconds(250));
//   auto window = boards.Around(db, "UserData", playerId, 100);   // after a write: boards.Written()
#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/core/Records.h"
#include "server/core/Store.h"

namespace backend {

class Leaderboards {
 public:
  // Holds up to `maxBoards` boards; the one read least recently makes room for another.
  Leaderboards(std::size_t maxBoards, std::chrono::milliseconds refresh);
  Leaderboards(const Leaderboards&) = delete;
  Leaderboards& operator=(const Leaderboards&) = delete;

  // Tells that a write of statistics or display names through this process has committed.
  void Written() { written_.fetch_add(1); }

  // Up to `max` entries from position `start`. `db` serves the store reads; it must have no open transaction.
  std::vector<LeaderboardEntry> Page(StoreConnection& db, std::string_view name, std::int64_t start, std::int64_t max);
  // A window of up to `max` entries holding the player (centred where the board allows), else the top `max`.
  std::vector<LeaderboardEntry> Around(StoreConnection& db, std::string_view name, std::string_view playerId,
                                       std::int64_t max);

 private:
  struct Player {
    std::string id;
    std::string displayName;
    std::size_t boards = 0;  // boards held that list the player
  };
  // Rank order: value descending, then the most recent write first. Sequence numbers are unique.
  struct Rank {
    std::int32_t value;
    std::int64_t seq;
  };
  struct RankOrder {
    bool operator()(const Rank& a, const Rank& b) const { return a.value != b.value ? a.value > b.value : a.seq > b.seq; }
  };
  using Ranks = __gnu_pbds::tree<Rank, const Player*, RankOrder, __gnu_pbds::rb_tree_tag,
                                 __gnu_pbds::tree_order_statistics_node_update>;
  struct Board {
    Ranks ranks;
    std::unordered_map<const Player*, Rank> rankOf;
    mutable std::atomic<std::uint64_t> lastRead{0};
  };

  std::vector<LeaderboardEntry> Window(StoreConnection& db, std::string_view name,
                                       std::optional<std::string_view> around, std::int64_t start, std::int64_t max);
  // The window from memory; nullopt when `current` asks for boards that have seen the writes up to `written`
  // and a recent refresh, and they have not.
  std::optional<std::vector<LeaderboardEntry>> Read(std::string_view name, std::optional<std::string_view> around,
                                                    std::int64_t start, std::int64_t max,
                                                    std::optional<std::uint64_t> current) const;
  // Brings the boards up to date (holding refreshing_), loading `name` when it is not held.
  void Refresh(StoreConnection& db, std::string_view name, std::uint64_t written);
  bool Current(std::uint64_t written) const;
  void Apply(Board& board, const StoredEntry& entry);
  void DropLeastRead();
  static std::vector<LeaderboardEntry> Cut(const Board& board, std::int64_t start, std::int64_t max);

  const std::size_t maxBoards_;
  const std::chrono::milliseconds refresh_;
  std::atomic<std::uint64_t> written_{0};
  mutable std::atomic<std::uint64_t> reads_{0};

  std::mutex refreshing_;  // one store read at a time
  mutable std::shared_mutex mutex_;
  std::unordered_map<std::string, Player> players_;
  std::unordered_map<std::string, Board> boards_;
  std::int64_t seen_ = 0;               // the write sequence read up to
  std::uint64_t writtenSeen_ = 0;       // written_ as of the last refresh
  std::chrono::steady_clock::time_point refreshedAt_{};
};

}  // namespace backend
