// Moves a damaged database file out of the way, to "<file>.damaged-<seconds since the epoch>" (with "-2", "-3"
// ... when that name is taken), with its SQLite write-ahead log beside it, so a fresh file can start in its place
// and what the old one held is kept for good: no later move ever replaces an earlier one.
#pragma once

#include <filesystem>

namespace engine {

// The path it was moved to; empty when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file);

}  // namespace engine
