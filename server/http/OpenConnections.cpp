/*
 * Keeps two separate records under one mutex: counts by address that Admit raises and Release
 * lowers, and a table of live connections that Add fills and Remove empties. The table holds weak
 * pointers, so it keeps no connection alive. Callbacks run after the lock is dropped, because they
 * may call back into this class and the mutex is not recursive.
 */
#include "server/http/OpenConnections.h"

#include <algorithm>
#include <utility>

#include "server/http/Connection.h"
#include <vector>

namespace backend {

OpenConnections::Admission OpenConnections::Admit(const boost::asio::ip::address& address, bool trustedProxy,
                                                  bool roomMade) {
  std::lock_guard lock(mutex_);
  // Checked before the map is touched, so a refusal here leaves no entry for the address.
  if (total_ >= caps_.total && !roomMade) return Admission::ServerFull;
  auto& count = perAddress_[address];
  // A trusted proxy skips this cap but is still counted, so its Release balances.
  if (!trustedProxy && count >= caps_.perAddress) return Admission::AddressFull;
  ++count;
  ++total_;
  return Admission::Admitted;
}

void OpenConnections::Release(const boost::asio::ip::address& address) {
  std::lock_guard lock(mutex_);
  const auto it = perAddress_.find(address);
  if (it == perAddress_.end()) return;
  --total_;
  // Dropping a zero count keeps the map from growing with addresses that have left.
  if (--it->second == 0) perAddress_.erase(it);
}

void OpenConnections::Add(const std::shared_ptr<Connection>& connection) {
  std::lock_guard lock(mutex_);
  open_.emplace(connection.get(), connection);
}

void OpenConnections::Remove(const Connection* connection) {
  std::function<void()> done;
  {
    std::lock_guard lock(mutex_);
    open_.erase(connection);
    // The exchange empties whenEmpty_, so the callback runs once.
    if (open_.empty()) done = std::exchange(whenEmpty_, nullptr);
  }
  if (done) done();
}

std::size_t OpenConnections::total() {
  std::lock_guard lock(mutex_);
  return total_;
}

bool OpenConnections::NearlyFull() {
  std::lock_guard lock(mutex_);
  // With a cap of 100 the margin is 12: 88 open gives false, 89 gives true.
  return total_ + std::max<std::size_t>(1, caps_.total / 8) > caps_.total;
}

std::shared_ptr<Connection> OpenConnections::LongestWaiting() {
  std::lock_guard lock(mutex_);
  std::shared_ptr<Connection> longest;
  std::int64_t since = 0;
  for (const auto& [key, weak] : open_) {
    const std::int64_t waiting = key->waitingSince();
    // Zero means not waiting; otherwise the smaller time is the longer wait.
    if (waiting == 0 || (longest && waiting >= since)) continue;
    if (auto connection = weak.lock()) {
      longest = std::move(connection);
      since = waiting;
    }
  }
  return longest;
}

void OpenConnections::WhenEmpty(std::function<void()> done) {
  {
    std::lock_guard lock(mutex_);
    if (!open_.empty()) {
      whenEmpty_ = std::move(done);
      return;
    }
  }
  done();
}

void OpenConnections::ForEach(const std::function<void(const std::shared_ptr<Connection>&)>& visit) {
  std::vector<std::shared_ptr<Connection>> alive;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, weak] : open_) {
      if (auto connection = weak.lock()) alive.push_back(std::move(connection));
    }
  }
  for (const auto& connection : alive) visit(connection);
}

}  // namespace backend
