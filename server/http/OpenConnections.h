// The server's open connections: how many there are in all and from each address (for the caps), which one has
// waited longest for its request (the first to drop when the server is nearly full), and which ones to tell
// when the server stops. Thread-safe.
#pragma once

#include <boost/asio/ip/address.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "server/http/HttpOptions.h"

namespace backend {

class Connection;

class OpenConnections {
 public:
  explicit OpenConnections(ConnectionCaps caps) : caps_(caps) {}

  enum class Admission { Admitted, ServerFull, AddressFull };
  // Counts a new connection from `address` unless a cap is reached (then nothing is counted). With `roomMade`
  // (a connection is being closed to make room for it) the total cap does not refuse it.
  Admission Admit(const boost::asio::ip::address& address, bool trustedProxy, bool roomMade = false);
  // Uncounts a connection that Admit counted.
  void Release(const boost::asio::ip::address& address);

  void Add(const std::shared_ptr<Connection>& connection);
  void Remove(const Connection* connection);
  // Calls `visit` for every connection still open, outside the lock.
  void ForEach(const std::function<void(const std::shared_ptr<Connection>&)>& visit);
  // Connections open in all.
  std::size_t total();
  // Whether the connections in all are within an eighth of the total cap.
  bool NearlyFull();
  // The connection that has waited longest for its request or for the rest of its head, or null.
  std::shared_ptr<Connection> LongestWaiting();
  // Calls `done` once no connection is open: at once, or when the last one is removed.
  void WhenEmpty(std::function<void()> done);

 private:
  ConnectionCaps caps_;
  std::mutex mutex_;
  std::size_t total_ = 0;
  std::map<boost::asio::ip::address, std::size_t> perAddress_;
  std::unordered_map<const Connection*, std::weak_ptr<Connection>> open_;
  std::function<void()> whenEmpty_;
};

}  // namespace backend
