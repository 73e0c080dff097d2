/*
 * Answers pages and player windows of ranked boards from memory and reads the store just for what
 * memory lacks. Page and Around both go through Window, which judges the age of the held boards,
 * calls Refresh if needed and lets Read and Cut copy the entries out. Committed writes enter
 * through Wrote and Renamed, and sequence numbers settle which of two versions is newer. Two locks
 * share the work: refreshing_ admits one store read at a time, mutex_ guards the maps. refreshing_
 * is taken first, and mutex_ is not held while the store is read.
 */
#include "server/core/Leaderboards.h"

#include <algorithm>

#include "server/core/Transaction.h"

namespace backend {

// At least one board is allowed, because Refresh drops boards while the count is at maxBoards_ or
// above; with 0 it would reach DropLeastRead with nothing to drop.
Leaderboards::Leaderboards(std::size_t maxBoards, std::chrono::milliseconds refresh)
    : maxBoards_(std::max<std::size_t>(1, maxBoards)), refresh_(refresh) {}

std::size_t Leaderboards::Entries() const {
  std::shared_lock lock(mutex_);
  std::size_t entries = 0;
  for (const auto& [name, board] : boards_) entries += board.rankOf.size();
  return entries;
}

std::vector<LeaderboardEntry> Leaderboards::Page(StoreConnection& db, std::string_view name, std::int64_t start,
                                                 std::int64_t max) {
  return Window(db, name, std::nullopt, start, max);
}

std::vector<LeaderboardEntry> Leaderboards::Around(StoreConnection& db, std::string_view name,
                                                   std::string_view playerId, std::int64_t max) {
  return Window(db, name, playerId, 0, max);
}

std::vector<LeaderboardEntry> Leaderboards::Window(StoreConnection& db, std::string_view name,
                                                   std::optional<std::string_view> around, std::int64_t start,
                                                   std::int64_t max) {
  // Read before the store is, so the writes counted here have already committed and a refresh
  // covers them. A write counted later leaves unappliedSeen_ behind and makes the next reader
  // refresh again.
  const std::uint64_t unapplied = unapplied_.load();
  std::unique_lock refresh(refreshing_, std::defer_lock);
  switch (AgeOf(unapplied)) {
    case Age::Current: break;
    case Age::Usable: refresh.try_lock(); break;  // one reader refreshes; the others answer meanwhile
    case Age::Stale: refresh.lock(); break;
  }
  if (!refresh.owns_lock()) {
    if (auto entries = Read(name, around, start, max, true)) return std::move(*entries);
    refresh.lock();  // the board is not held: load it
  }
  bool held = false;
  {
    const std::shared_lock lock(mutex_);
    held = boards_.contains(std::string(name));
  }
  // Another reader may have refreshed while this one waited.
  if (!held || AgeOf(unapplied) != Age::Current) Refresh(db, name, unapplied);
  // refreshing_ is still held, so no other reader can drop the board just loaded before this read.
  // With heldOnly false Read returns a value in both branches, which makes the dereference valid.
  return *Read(name, around, start, max, false);
}

Leaderboards::Age Leaderboards::AgeOf(std::uint64_t unapplied) const {
  const std::shared_lock lock(mutex_);
  if (unappliedSeen_ < unapplied) return Age::Stale;
  // With a refresh of 250 ms, boards are Current below 250 ms, Usable from 250 to just under 1000
  // ms and Stale from 1000 ms on.
  const auto age = std::chrono::steady_clock::now() - refreshedAt_;
  if (age < refresh_) return Age::Current;
  return age < 4 * refresh_ ? Age::Usable : Age::Stale;
}

std::optional<std::vector<LeaderboardEntry>> Leaderboards::Read(std::string_view name,
                                                                std::optional<std::string_view> around,
                                                                std::int64_t start, std::int64_t max,
                                                                bool heldOnly) const {
  const std::shared_lock lock(mutex_);
  const auto found = boards_.find(std::string(name));
  if (found == boards_.end()) {
    // Only boards that hold entries are kept, so one that is not held after a refresh is empty.
    if (heldOnly) return std::nullopt;
    return std::vector<LeaderboardEntry>{};
  }
  const Board& board = found->second;
  // Stamped under the shared lock by several readers at once, hence the mutable atomics;
  // DropLeastRead compares these stamps.
  board.lastRead = ++reads_;
  if (around) {
    start = 0;
    const auto player = players_.find(std::string(*around));
    if (player != players_.end()) {
      if (const auto rank = board.rankOf.find(&player->second); rank != board.rankOf.end()) {
        // Centred, but moved up near the bottom so the window still holds `max` entries.
        const auto position = static_cast<std::int64_t>(board.ranks.order_of_key(rank->second));
        const auto size = static_cast<std::int64_t>(board.ranks.size());
        // For 100 entries and max 10, position 50 gives start 45, position 3 gives 0 and position
        // 95 gives 90, the last full window.
        start = std::min(std::max<std::int64_t>(0, position - max / 2), std::max<std::int64_t>(0, size - max));
      }
    }
  }
  return Cut(board, start, max);
}

void Leaderboards::Wrote(const StoredEntry& entry) {
  const std::unique_lock lock(mutex_);
  const auto board = boards_.find(entry.board);
  if (board == boards_.end()) return;  // read whole when it is first asked for
  const auto player = players_.find(entry.playerId);
  if (player == players_.end()) {
    // Its name is not known here: the next read refreshes.
    unapplied_.fetch_add(1);
    return;
  }
  StoredEntry known = entry;
  known.displayName = player->second.displayName;
  known.nameSeq = player->second.nameSeq;
  Apply(board->second, known);
}

void Leaderboards::Renamed(const StoredName& name) {
  const std::unique_lock lock(mutex_);
  const auto player = players_.find(name.playerId);
  if (player == players_.end() || player->second.nameSeq >= name.seq) return;
  player->second.displayName = name.displayName;
  player->second.nameSeq = name.seq;
}

std::vector<LeaderboardEntry> Leaderboards::Cut(const Board& board, std::int64_t start, std::int64_t max) {
  std::vector<LeaderboardEntry> entries;
  const auto size = static_cast<std::int64_t>(board.ranks.size());
  if (start >= size) return entries;
  entries.reserve(static_cast<std::size_t>(std::min(max, size - start)));
  auto it = board.ranks.find_by_order(static_cast<std::size_t>(start));
  for (std::int64_t position = start; position < start + max && it != board.ranks.end(); ++position, ++it) {
    const Player& player = *it->second;
    entries.push_back({position, player.id, player.displayName, it->first.value});
  }
  return entries;
}

void Leaderboards::Refresh(StoreConnection& db, std::string_view name, std::uint64_t unapplied) {
  // The boards' age counts from before the store is read, so no write older than their age is missing.
  const auto started = std::chrono::steady_clock::now();
  bool load = false, anyHeld = false;
  std::int64_t seen = 0;
  {
    // Boards are added and dropped just in Refresh, which runs with refreshing_ held, so load and
    // anyHeld stay true after this lock is released.
    const std::shared_lock lock(mutex_);
    load = !boards_.contains(std::string(name));
    anyHeld = !boards_.empty();
    seen = seen_;
  }
  // One snapshot: the changes since the last refresh and the board to load agree with each other.
  std::vector<StoredEntry> changes, loaded;
  std::vector<StoredName> names;
  Transaction tx(db, TransactionMode::Read);
  const std::int64_t last = db.LastSequence();
  if (anyHeld && last > seen) {
    changes = db.EntriesSince(seen);
    names = db.NamesSince(seen);
  }
  if (load) loaded = db.Board(name);
  tx.Commit();

  const std::unique_lock lock(mutex_);
  for (const auto& change : changes) {
    // The board being loaded is not in boards_ yet, so its changes are skipped here; the loaded
    // rows already contain them.
    if (const auto board = boards_.find(change.board); board != boards_.end()) Apply(board->second, change);
  }
  for (const auto& renamed : names) {
    const auto player = players_.find(renamed.playerId);
    if (player == players_.end() || player->second.nameSeq >= renamed.seq) continue;
    player->second.displayName = renamed.displayName;
    player->second.nameSeq = renamed.seq;
  }
  if (!loaded.empty()) {
    while (boards_.size() >= maxBoards_) DropLeastRead();
    Board& board = boards_.try_emplace(std::string(name)).first->second;
    for (const auto& entry : loaded) Apply(board, entry);
  }
  seen_ = std::max(seen_, last);
  unappliedSeen_ = std::max(unappliedSeen_, unapplied);
  refreshedAt_ = started;
}

void Leaderboards::Apply(Board& board, const StoredEntry& entry) {
  // Boards keep pointers to the players; unordered_map leaves its elements in place on a rehash,
  // so the pointers last until the player is erased.
  auto [slot, added] = players_.try_emplace(entry.playerId);
  Player& player = slot->second;
  if (added) player.id = entry.playerId;
  const Rank rank{entry.value, entry.seq};
  if (const auto held = board.rankOf.find(&player); held != board.rankOf.end()) {
    if (held->second.seq >= entry.seq) return;
    // The tree is keyed by the old rank, so it goes before that rank is overwritten: a player
    // moving from value 50, sequence 7 to 80, sequence 12 loses {50, 7} here and gains {80, 12}
    // below.
    board.ranks.erase(held->second);
    held->second = rank;
  } else {
    board.rankOf.emplace(&player, rank);
    ++player.boards;
  }
  if (entry.nameSeq > player.nameSeq) {
    player.displayName = entry.displayName;
    player.nameSeq = entry.nameSeq;
  }
  board.ranks.insert({rank, &player});
}

void Leaderboards::DropLeastRead() {
  auto least = boards_.begin();
  for (auto it = boards_.begin(); it != boards_.end(); ++it) {
    if (it->second.lastRead < least->second.lastRead) least = it;
  }
  for (const auto& [player, rank] : least->second.rankOf) {
    if (--players_.at(player->id).boards == 0) {
      // The player leaves memory with its last held board. The ID is copied because player->id
      // lives in the element being erased.
      const std::string id = player->id;
      players_.erase(id);
    }
  }
  boards_.erase(least);
}

}  // namespace backend
