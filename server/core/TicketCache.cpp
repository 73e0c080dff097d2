/*
 * Find shares the lock while Remember takes it alone; a lapsed entry is merely skipped and stays
 * until it is overwritten or the full map is cleared.
 */
#include "server/core/TicketCache.h"

#include <algorithm>
#include <mutex>

namespace backend {

std::optional<std::string> TicketCache::Find(const std::string& ticketHash, std::int64_t now) const {
  std::shared_lock lock(mutex_);
  const auto it = entries_.find(ticketHash);
  if (it == entries_.end() || now >= it->second.validUntil) return std::nullopt;
  return it->second.playerId;
}

void TicketCache::Remember(const std::string& ticketHash, const TicketOwner& owner, std::int64_t now) {
  if (ttl_ <= 0) return;
  std::unique_lock lock(mutex_);
  if (entries_.size() >= capacity_) entries_.clear();
  // With a ttl of 60, a ticket stored at 1000 that expires at 1030 is kept until 1030, not 1060.
  entries_[ticketHash] = {owner.playerId, std::min(owner.expiresAt, now + ttl_)};
}

}  // namespace backend
