// The SQLite store: one database file in WAL mode with synchronous=FULL, so a write is on disk before the call
// that made it returns. Connections wait up to a few seconds for one another's write transactions. The file
// belongs to one process: board versions count only the writes made through this process's stores.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "server/core/Store.h"

namespace backend {

class SqliteStore : public Store {
 public:
  // Creates the file and its tables when missing. Throws StoreError when it cannot be opened.
  explicit SqliteStore(std::filesystem::path file);

  std::unique_ptr<StoreConnection> Connect() override;

 private:
  std::filesystem::path file_;
  std::shared_ptr<std::atomic<std::int64_t>> boardChanges_;
};

}  // namespace backend
