/*
 * Keeps idle connections as a stack that Acquire pops and a Lease's destructor refills through
 * Return.
 */
#include "server/core/ConnectionPool.h"

namespace backend {

ConnectionPool::Lease ConnectionPool::Acquire() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(connection));
    }
  }
  // Connects outside the lock, so a slow store does not block other callers.
  return Lease(*this, store_->Connect());
}

void ConnectionPool::Return(std::unique_ptr<StoreConnection> connection) {
  if (!connection || connection->Broken()) return;
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(connection));
}

}  // namespace backend
