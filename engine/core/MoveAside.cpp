/*
 * Renames a database and its write-ahead log as a pair. FreeName picks a suffix that neither half
 * of an earlier pair uses, then MoveAside renames the main file first and leaves the log alone if
 * that fails.
 */
#include "engine/core/MoveAside.h"

#include <chrono>
#include <string>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path WithSuffix(std::filesystem::path file, const std::string& suffix) {
  file += suffix;
  return file;
}

// Looks at the name itself without following links, so a dangling link counts as taken. A leftover
// log alone blocks the name too, since a rename could replace it.
bool Taken(const std::filesystem::path& name) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(name, ec)) ||
         std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(name, "-wal"), ec));
}

// The first free name for the file set aside now.
std::filesystem::path FreeName(const std::filesystem::path& file) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string base = ".damaged-" + std::to_string(stamp);
  std::filesystem::path aside = WithSuffix(file, base);
  for (int n = 2; Taken(aside); ++n) aside = WithSuffix(file, base + "-" + std::to_string(n));
  return aside;
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file) {
  const std::filesystem::path aside = FreeName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) return {};
  // SQLite finds a log by its database's name, so both halves need the same new base.
  std::filesystem::rename(WithSuffix(file, "-wal"), WithSuffix(aside, "-wal"), ec);
  std::filesystem::remove(WithSuffix(file, "-shm"), ec);  // an index of the log, rebuilt from it
  return aside;
}

}  // namespace engine
