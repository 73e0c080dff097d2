#include "server/http/OpenConnections.h"

#include <utility>
#include <vector>

namespace backend {

OpenConnections::Admission OpenConnections::Admit(const boost::asio::ip::address& address, bool trustedProxy) {
  std::lock_guard lock(mutex_);
  if (total_ >= caps_.total) return Admission::ServerFull;
  auto& count = perAddress_[address];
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
    if (open_.empty()) done = std::exchange(whenEmpty_, nullptr);
  }
  if (done) done();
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
