/*
 * Serves leaderboard pages by slicing JSON that was rendered once. The BoardSnapshot constructor
 * writes the entries into one string and notes their offsets; Page and Around turn a request into
 * a range of positions, and Entries or Json cuts that range out. LeaderboardCache hands out shared
 * pointers under a reader-writer lock, so a reader keeps its snapshot even after Keep has replaced
 * it.
 */
#include "server/core/LeaderboardCache.h"

#include <algorithm>
#include <mutex>

#include "server/core/JsonWriter.h"

namespace backend {

BoardSnapshot::BoardSnapshot(BoardVersion version, std::vector<StoredEntry> rows)
    : version_(version), rows_(std::move(rows)) {
  positions_.reserve(rows_.size());
  jsonStarts_.reserve(rows_.size() + 1);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const auto& row = rows_[i];
    // The key is a view of the row's own string, so rows_ must not change once this map is filled.
    positions_.emplace(row.playerId, static_cast<std::int64_t>(i));
    JsonWriter entry;
    entry.BeginObject()
        .Key("position")
        .Int(static_cast<std::int64_t>(i))
        .Key("player_id")
        .String(row.playerId)
        .Key("display_name")
        .String(row.displayName)
        .Key("value")
        .Int(row.value)
        .EndObject();
    jsonStarts_.push_back(json_.size());
    json_ += entry.Take();
    json_ += ',';
  }
  // One extra offset marks the end, so a range that reaches the last entry is looked up like any
  // other.
  jsonStarts_.push_back(json_.size());
}

BoardRange BoardSnapshot::Page(std::int64_t start, std::int64_t max) const {
  const auto size = static_cast<std::int64_t>(rows_.size());
  if (start >= size) return {size, size};
  return {start, std::min(size, start + max)};
}

BoardRange BoardSnapshot::Around(std::string_view playerId, std::int64_t max) const {
  std::int64_t start = 0;
  if (const auto found = positions_.find(playerId); found != positions_.end()) {
    // Centred, but moved up near the bottom so the window still holds `max` entries.
    const auto size = static_cast<std::int64_t>(rows_.size());
    // With 10 entries and max 4, position 5 starts at 3, position 9 at min(7, 6) = 6, and position
    // 1 at 0.
    start = std::min(std::max<std::int64_t>(0, found->second - max / 2), std::max<std::int64_t>(0, size - max));
  }
  return Page(start, max);
}

std::vector<LeaderboardEntry> BoardSnapshot::Entries(BoardRange range) const {
  std::vector<LeaderboardEntry> entries;
  entries.reserve(static_cast<std::size_t>(range.end - range.start));
  for (std::int64_t i = range.start; i < range.end; ++i) {
    const auto& row = rows_[static_cast<std::size_t>(i)];
    entries.push_back({i, row.playerId, row.displayName, row.value});
  }
  return entries;
}

std::string BoardSnapshot::Json(BoardRange range) const {
  constexpr std::string_view OPEN = R"({"entries":[)", CLOSE = "]}";
  const std::size_t from = jsonStarts_[static_cast<std::size_t>(range.start)];
  const std::size_t to = jsonStarts_[static_cast<std::size_t>(range.end)];
  // An empty range has no comma to drop, and 0 - 1 would wrap around in an unsigned type.
  const std::size_t length = to > from ? to - from - 1 : 0;  // without the last comma
  std::string out;
  out.reserve(OPEN.size() + length + CLOSE.size());
  out += OPEN;
  out.append(json_, from, length);
  out += CLOSE;
  return out;
}

std::shared_ptr<const BoardSnapshot> LeaderboardCache::Find(std::string_view name, const BoardVersion& version) const {
  const std::shared_lock lock(mutex_);
  const auto found = boards_.find(std::string(name));
  // Any other version, older or newer, counts as a miss.
  if (found == boards_.end() || found->second->version() != version) return nullptr;
  return found->second;
}

void LeaderboardCache::Keep(std::string_view name, std::shared_ptr<const BoardSnapshot> board) {
  const std::unique_lock lock(mutex_);
  auto found = boards_.find(std::string(name));
  if (found != boards_.end()) {
    found->second = std::move(board);
    return;
  }
  if (maxBoards_ == 0) return;
  // Drops whichever board the hash map lists first, regardless of age or use.
  if (boards_.size() >= maxBoards_) boards_.erase(boards_.begin());
  boards_.emplace(name, std::move(board));
}

}  // namespace backend
