// Leaderboards held in memory, each kept in rank order as writes arrive, so a page or a window around a player
// costs O(log n + M) and no write rebuilds a board. A board is read from the store whole the first time it is
// asked for; after that only what was written since is read (Store.h: the write sequence), about once per
// `refresh`: the reader that finds the boards older than that reads the store while the others still answer
// from memory, and only boards older than four times that, or a board not held, make readers wait. Writes made
// through this process are applied at once (Wrote, Renamed), so a caller reads its own writes. Display names
// are kept per player and change without touching the boards. Thread-safe: reads share one lock and copy out
// their entries.
//
//   Leaderboards boards(64, std::chrono::milliseconds(250));
//   auto window = boards.Around(db, "UserData", playerId, 100);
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

  // A write of an entry or of a display name through this process has committed (its sequence number and
  // value; the entry's name is not used).
  void Wrote(const StoredEntry& entry);
  void Renamed(const StoredName& name);

  // Up to `max` entries from position `start`. `db` serves the store reads; it must have no open transaction.
  std::vector<LeaderboardEntry> Page(StoreConnection& db, std::string_view name, std::int64_t start, std::int64_t max);
  // A window of up to `max` entries holding the player (centred where the board allows), else the top `max`.
  std::vector<LeaderboardEntry> Around(StoreConnection& db, std::string_view name, std::string_view playerId,
                                       std::int64_t max);
  // Entries of all the boards held in memory.
  std::size_t Entries() const;

 private:
  struct Player {
    std::string id;
    std::string displayName;
    std::int64_t nameSeq = -1;
    std::size_t boards = 0;  // boards held that list the player
  };
  // Rank order: value descending, then the most recent write first. Sequence numbers are unique.
  struct Rank {
    std::int32_t value;
    std::int64_t seq;
  };
  struct RankOrder {
    bool operator()(const Rank& a, const Rank& b) const {
      return a.value != b.value ? a.value > b.value : a.seq > b.seq;
    }
  };
  using Ranks = __gnu_pbds::tree<Rank, const Player*, RankOrder, __gnu_pbds::rb_tree_tag,
                                 __gnu_pbds::tree_order_statistics_node_update>;
  struct Board {
    Ranks ranks;
    std::unordered_map<const Player*, Rank> rankOf;
    mutable std::atomic<std::uint64_t> lastRead{0};
  };

  enum class Age {
    Current,  // refreshed within `refresh`, and since every write this process could not apply
    Usable,   // a little older: answered from while one reader refreshes
    Stale,
  };

  std::vector<LeaderboardEntry> Window(StoreConnection& db, std::string_view name,
                                       std::optional<std::string_view> around, std::int64_t start, std::int64_t max);
  Age AgeOf(std::uint64_t unapplied) const;
  // The window from memory; nullopt when the board is not held and `heldOnly` is set (else it is empty).
  std::optional<std::vector<LeaderboardEntry>> Read(std::string_view name, std::optional<std::string_view> around,
                                                    std::int64_t start, std::int64_t max, bool heldOnly) const;
  // Brings the boards up to date (holding refreshing_), loading `name` when it is not held.
  void Refresh(StoreConnection& db, std::string_view name, std::uint64_t unapplied);
  void Apply(Board& board, const StoredEntry& entry);
  void DropLeastRead();
  static std::vector<LeaderboardEntry> Cut(const Board& board, std::int64_t start, std::int64_t max);

  const std::size_t maxBoards_;
  const std::chrono::milliseconds refresh_;
  // Writes through this process that could not be applied (a player not yet in memory): the next read waits
  // for a refresh.
  std::atomic<std::uint64_t> unapplied_{0};
  mutable std::atomic<std::uint64_t> reads_{0};

  std::mutex refreshing_;  // one store read at a time
  mutable std::shared_mutex mutex_;
  std::unordered_map<std::string, Player> players_;
  std::unordered_map<std::string, Board> boards_;
  std::int64_t seen_ = 0;            // the write sequence read up to
  std::uint64_t unappliedSeen_ = 0;  // unapplied_ as of the last refresh
  std::chrono::steady_clock::time_point refreshedAt_{};
};

}  // namespace backend
