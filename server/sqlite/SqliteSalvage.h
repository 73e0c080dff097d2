// Checks of the SQLite store's file at open, and the salvage of a damaged one: what can be found now is found
// now, not on a later request, and a damaged file gives up every row it still can.
#pragma once

#include <filesystem>

struct sqlite3;

namespace backend {

// Throws DamagedStoreError when `db` holds one of `reference`'s tables without a column that `reference` has
// and that has no default (another program's table of the same name). Tables `db` lacks are fine.
void CheckForeignTables(sqlite3* db, sqlite3* reference);

// Reads a row of each of `reference`'s tables from `db`, so a damaged root page is found at open. Throws
// DamagedStoreError on damage, StoreError on trouble.
void ReadEachTable(sqlite3* db, sqlite3* reference);

struct SalvageCount {
  int restored = 0;
  int total = 0;  // rows found; `restored` of them came into the fresh file
};

// Copies every row that can be read from the damaged file into the fresh store's file, table by table, each
// read from both ends (a damaged page stops a scan); rows that break the fresh file's rules are left out.
SalvageCount CopyReadableRows(const std::filesystem::path& damaged, const std::filesystem::path& fresh);

}  // namespace backend
