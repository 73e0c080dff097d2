/*
 * Chooses the database backend by the URL's prefix. SQLite gets only the path after "sqlite:",
 * which must not be empty, while PostgreSQL gets the whole URI, scheme included; any other form
 * throws.
 */
#include "server/app/OpenStore.h"

#include <stdexcept>
#include <string>

#include "server/postgres/PostgresStore.h"
#include "server/sqlite/SqliteStore.h"

namespace backend {

std::shared_ptr<Store> OpenStore(std::string_view url) {
  constexpr std::string_view SQLITE = "sqlite:";
  if (url.starts_with(SQLITE) && url.size() > SQLITE.size()) {
    return std::make_shared<SqliteStore>(std::string(url.substr(SQLITE.size())));
  }
  if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
    return std::make_shared<PostgresStore>(std::string(url));
  }
  throw std::invalid_argument("--db must be sqlite:PATH or postgresql://…");
}

}  // namespace backend
