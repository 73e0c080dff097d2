/*
 * Builds a store on either database, along with two side channels that bypass it: one reads back
 * what the database holds, the other runs raw SQL. Both capture the path or URL by value and open
 * the database or file anew on each call, so they do not go through the store object. For
 * PostgreSQL a new schema is created first, and its name travels inside the URL that the store and
 * the side channels share.
 */
#include "TestStores.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "server/core/Crypto.h"
#include "server/postgres/PostgresStore.h"
#include "server/sqlite/SqliteStore.h"

namespace servertest {

namespace {

// A file that cannot be opened reads as empty, so a missing "-wal" file adds nothing.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs constant SQL on the test server and returns the first column of the first row (or empty).
std::string QueryPostgres(const std::string& url, const char* sql) {
  PGconn* conn = PQconnectdb(url.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    // Copied before PQfinish, which frees the connection's message.
    const std::string message = PQerrorMessage(conn);
    PQfinish(conn);
    throw std::runtime_error("test server: " + message);
  }
  PGresult* result = PQexec(conn, sql);
  const auto status = PQresultStatus(result);
  std::string out;
  // PQgetvalue points into the result, so the text is copied before PQclear. An SQL NULL also
  // comes out as an empty string.
  if (status == PGRES_TUPLES_OK && PQntuples(result) > 0) out = PQgetvalue(result, 0, 0);
  const std::string message = PQresultErrorMessage(result);
  PQclear(result);
  PQfinish(conn);
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) throw std::runtime_error("test server: " + message);
  return out;
}

void ExecSqlite(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  char* error = nullptr;
  const bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
  // A failed open usually still leaves a handle that holds the error; it is null only when memory
  // ran out. The text must be copied before the free and close below.
  const std::string message = error ? error : (db ? sqlite3_errmsg(db) : "out of memory");
  sqlite3_free(error);
  sqlite3_close(db);
  if (!ok) throw std::runtime_error("test sqlite: " + message);
}

}  // namespace

std::string BackendName(const testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

void PrintTo(Backend backend, std::ostream* out) { *out << (backend == Backend::Sqlite ? "SQLite" : "PostgreSQL"); }

std::string PostgresServerUrl() {
  const char* url = std::getenv("STARWINDOW_TEST_PG");
  return url ? url : "";
}

bool PostgresRequired() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

std::string FreshPostgresUrl() {
  const std::string server = PostgresServerUrl();
  const std::string schema = "test_" + backend::RandomHex(8);
  QueryPostgres(server, ("CREATE SCHEMA " + schema).c_str());
  // The %3D decodes to "=", so each session starts with search_path set to the new schema and
  // unqualified table names resolve there.
  return server + (server.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
}

TestStore MakeTestStore(Backend backend, const TempDir& dir) {
  if (backend == Backend::Sqlite) {
    const auto file = dir.path() / "backend.sqlite";
    return {std::make_shared<backend::SqliteStore>(file), "sqlite:" + file.string(),
            [file] { return ReadFile(file) + ReadFile(file.string() + "-wal"); },
            [file](const std::string& sql) { ExecSqlite(file, sql); }};
  }
  const std::string url = FreshPostgresUrl();
  return {std::make_shared<backend::PostgresStore>(url), url,
          [url] {
            // string_agg over an empty table gives NULL, which concat skips; the || operator would
            // turn the whole text into NULL.
            return QueryPostgres(url,
                                 "SELECT concat((SELECT string_agg(p::text, ' ') FROM players p), ' ', "
                                 "(SELECT string_agg(t::text, ' ') FROM tickets t))");
          },
          [url](const std::string& sql) { QueryPostgres(url, sql.c_str()); }};
}

}  // namespace servertest
