// Scoped transaction on a store connection: rolled back unless committed.
#pragma once

#include "server/core/Store.h"

namespace backend {

class Transaction {
 public:
  Transaction(StoreConnection& connection, TransactionMode mode) : connection_(connection) { connection_.Begin(mode); }
  ~Transaction() {
    if (open_) {
      try {
        connection_.Rollback();
      } catch (const StoreError&) {
        // The connection reports itself broken and the pool drops it.
      }
    }
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit() {
    open_ = false;
    connection_.Commit();
  }

 private:
  StoreConnection& connection_;
  bool open_ = true;
};

}  // namespace backend
