// Recently checked session tickets, by hash, so a signed-in player's requests do not each read the store.
// An entry lives at most `ttlSeconds` and never past the ticket's own expiry. Tickets are never revoked, only
// trimmed when a player holds too many, so a trimmed ticket may be accepted for up to `ttlSeconds` longer.
// Thread-safe; when full it starts over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "server/core/Store.h"

namespace backend {

class TicketCache {
 public:
  TicketCache(std::int64_t ttlSeconds, std::size_t capacity) : ttl_(ttlSeconds), capacity_(capacity) {}

  std::optional<std::string> Find(const std::string& ticketHash, std::int64_t now) const;
  void Remember(const std::string& ticketHash, const TicketOwner& owner, std::int64_t now);

 private:
  struct Entry {
    std::string playerId;
    std::int64_t validUntil;
  };
  std::int64_t ttl_;
  std::size_t capacity_;
  mutable std::shared_mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace backend
