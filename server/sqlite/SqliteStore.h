// The SQLite store: one database file in WAL mode with synchronous=FULL, so a write is on disk before the call
// that made it returns. Connections wait up to a few seconds for one another's write transactions. The file
// may be shared by several stores and processes.
#pragma once

#include <filesystem>
#include <memory>

#include "server/core/Store.h"
#include "server/sqlite/SqliteSalvage.h"

namespace backend {

// The file is not an SQLite database, or its pages are corrupt.
class DamagedStoreError : public StoreError {
 public:
  using StoreError::StoreError;
};

class SqliteStore : public Store {
 public:
  // Creates the file and its tables when missing, and adds what an older file lacks; reads a row of every table.
  // Throws StoreError when it cannot be opened, DamagedStoreError when it is damaged or holds another program's
  // table of one of the store's names.
  explicit SqliteStore(std::filesystem::path file);

  // Copies what can still be read of a damaged file, set aside, into this store's.
  SalvageCount RestoreFrom(const std::filesystem::path& damaged);

  std::unique_ptr<StoreConnection> Connect() override;

 private:
  std::filesystem::path file_;
};

}  // namespace backend
