// The preference store's file: opening, checking and reading it, and salvaging what a damaged one still holds.
// Every failure is sorted into damage (not a database, a failed integrity check, tables the game did not write)
// or trouble (busy, locked, full, read-only, cannot open), which leaves the file as it is.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Prefs.h"

struct sqlite3;

namespace engine::prefs_file {

using Values = std::map<std::string, Prefs::Value, std::less<>>;

enum class Outcome { Read, Trouble, Damaged };

struct Reading {
  Outcome outcome = Outcome::Trouble;
  std::string reason;  // why it is not Read
  Values values;
};

// Opens the file for writing (creating it and its table when there is none, a 0-byte file included), checks it
// and reads every row. On Read, `db` holds the open connection; otherwise it is null.
Reading OpenForWriting(const std::filesystem::path& file, Prefs::Journal journal, int busyMilliseconds, sqlite3*& db);

// Checks and reads the file without writing anything beside it, for when it cannot be opened for writing (a
// read-only folder, a full disk). A missing file reads as empty.
Reading ReadWithoutWriting(const std::filesystem::path& file);

struct Salvage {
  Values values;
  int total = 0;  // rows the file is known to have held; values.size() of them came back
};

// Reads, one row at a time, every row of a damaged file that can still be read.
Salvage SalvageRows(const std::filesystem::path& file);

// Whether a failed SQLite call's code means damage rather than trouble.
bool IsDamage(int errorCode);

}  // namespace engine::prefs_file
