/*
 * Keeps drawings in a map by id, filled with the built-in ones on construction.
 */
#include "engine/sdl/ArtLibrary.h"

namespace engine::sdl {

ArtLibrary::ArtLibrary() { AddBuiltinArt(*this); }

void ArtLibrary::Register(std::string id, ArtSpec spec) {
  specs_[std::move(id)] = std::move(spec);
  // Replacing a drawing counts too, since its cached texture would be stale.
  ++revision_;
}

const ArtSpec* ArtLibrary::Find(std::string_view id) const {
  auto it = specs_.find(id);
  return it == specs_.end() ? nullptr : &it->second;
}

std::vector<std::string> ArtLibrary::Ids() const {
  std::vector<std::string> ids;
  for (const auto& [id, spec] : specs_) ids.push_back(id);
  return ids;
}

ArtLibrary& Art() {
  // Built on the first call, then shared by later callers.
  static ArtLibrary library;
  return library;
}

}  // namespace engine::sdl
