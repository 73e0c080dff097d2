// Stores for the server tests: SQLite in a temporary folder, or a fresh schema on the PostgreSQL server that
// scripts/test starts (its URL in STARWINDOW_TEST_PG).
#pragma once

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/core/Records.h"
#include "server/core/Result.h"
#include "server/core/Store.h"

namespace servertest {

enum class Backend { Sqlite, Postgres };

std::string BackendName(const testing::TestParamInfo<Backend>& info);
void PrintTo(Backend backend, std::ostream* out);

// STARWINDOW_TEST_PG, or empty.
std::string PostgresServerUrl();
// Under CI a missing PostgreSQL server fails the tests that need it instead of skipping them.
bool PostgresRequired();

// Skips (or, under CI, fails) the current test when there is no PostgreSQL server.
#define REQUIRE_POSTGRES()                                                                      \
  do {                                                                                          \
    if (::servertest::PostgresServerUrl().empty()) {                                            \
      if (::servertest::PostgresRequired()) FAIL() << "STARWINDOW_TEST_PG is not set under CI"; \
      GTEST_SKIP() << "STARWINDOW_TEST_PG is not set";                                          \
    }                                                                                           \
  } while (false)

using testing_support::TempDir;

// A URL of a new, empty schema on the test server, so tests running at once do not see each other.
std::string FreshPostgresUrl();

struct TestStore {
  std::shared_ptr<backend::Store> store;
  std::string url;  // the --db value that opens the same database
  // Everything the database holds, as text or raw file bytes: a secret must not appear in it.
  std::function<std::string()> storedBytes;
  // Runs SQL on the database beside the store, as an operator (or a failing disk) might.
  std::function<void(const std::string& sql)> exec;
};

// Needs a PostgreSQL server for Backend::Postgres (check REQUIRE_POSTGRES first).
TestStore MakeTestStore(Backend backend, const TempDir& dir);

// Display names of a board read, in order, or the error code's name.
inline std::vector<std::string> Names(const backend::Result<std::vector<backend::LeaderboardEntry>>& result) {
  if (!result) return {backend::WireName(result.error().code)};
  std::vector<std::string> names;
  for (const auto& entry : result.value()) names.push_back(entry.displayName);
  return names;
}

}  // namespace servertest
