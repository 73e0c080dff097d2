// The writes the game asked the preference store to save while its file could not take them, kept in a small
// file beside it ("<file>.unsaved"), so they outlive a run that ends before the trouble does; the next run that
// can write the store takes them in. The file keeps its room reserved while all is well (an empty set, padded),
// so a disk that has since filled up still takes the writes in that room. A file cut short reads as nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Prefs.h"

namespace engine::unsaved_writes {

// A value, or nullopt for a deletion.
using Writes = std::map<std::string, std::optional<Prefs::Value>, std::less<>>;

struct Unsaved {
  Writes writes;
  bool clearAll = false;  // every key stored before them was deleted
};

inline constexpr std::size_t RESERVED_BYTES = 8192;

std::filesystem::path SideFile(const std::filesystem::path& store);
// False when the folder cannot take the file either.
bool Keep(const std::filesystem::path& store, const Unsaved& unsaved);
// Makes the file, holding nothing, where there is none yet.
void Reserve(const std::filesystem::path& store);
// What an earlier run kept (perhaps nothing); nullopt when there is no side file or it does not read whole
// (logged).
std::optional<Unsaved> Read(const std::filesystem::path& store);
// Empties the file, keeping its room.
void Forget(const std::filesystem::path& store);

}  // namespace engine::unsaved_writes
