// Reuses store connections across calls; a connection that broke is dropped instead of returned.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "server/core/Store.h"

namespace backend {

class ConnectionPool {
 public:
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<StoreConnection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    ~Lease() { pool_.Return(std::move(connection_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    StoreConnection* operator->() const { return connection_.get(); }
    StoreConnection& operator*() const { return *connection_; }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<StoreConnection> connection_;
  };

  explicit ConnectionPool(std::shared_ptr<Store> store) : store_(std::move(store)) {}

  // An idle connection, or a new one. Throws StoreError when none can be opened.
  Lease Acquire();

 private:
  void Return(std::unique_ptr<StoreConnection> connection);

  std::shared_ptr<Store> store_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<StoreConnection>> idle_;
};

}  // namespace backend
