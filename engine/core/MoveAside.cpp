/*
 * Renames a file and its write-ahead log to a time-stamped name, reporting failure through the
 * returned path rather than by throwing.
 */
#include "engine/core/MoveAside.h"

#include <chrono>
#include <string>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path WithSuffix(std::filesystem::path file, const std::string& suffix) {
  // Appends to the file name itself, where operator/ would add a path component.
  file += suffix;
  return file;
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::filesystem::path aside = WithSuffix(file, ".damaged-" + std::to_string(stamp));
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) return {};
  // The log must keep the name of its database, or SQLite would not find it when the moved file is
  // opened.
  std::filesystem::rename(WithSuffix(file, "-wal"), WithSuffix(aside, "-wal"), ec);
  std::filesystem::remove(WithSuffix(file, "-shm"), ec);  // an index of the log, rebuilt from it
  return aside;
}

}  // namespace engine
