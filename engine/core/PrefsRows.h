// What the preference store and its file share about the prefs table: the kinds of value a row holds, and a
// prepared statement that finalises itself.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <string>

namespace engine::prefs_file {

enum Kind { kInt = 0, kFloat = 1, kText = 2 };

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt != nullptr; }
  int Step() const { return sqlite3_step(stmt); }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
  }
};

}  // namespace engine::prefs_file
