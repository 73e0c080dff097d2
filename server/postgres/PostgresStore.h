// The PostgreSQL store, through libpq. Several server processes may share one database: every write takes the
// player's row lock, reads of a leaderboard window see one snapshot, and the tables are created under an
// advisory lock so processes starting together do not race.
#pragma once

#include <string>

#include "server/core/Store.h"

namespace backend {

class PostgresStore : public Store {
 public:
  // `url` is a libpq connection URI ("postgresql://…"). Creates the tables when missing; throws StoreError
  // when the server cannot be reached. The URL may hold a password, so it is never put in an error text.
  explicit PostgresStore(std::string url);

  std::unique_ptr<StoreConnection> Connect() override;

 private:
  std::string url_;
};

}  // namespace backend
