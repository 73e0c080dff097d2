/*
 * Keeps drawings in a map sorted by id, where registering an id again replaces its drawing and
 * raises the revision like any other registration.
 */
#include "engine/art/ArtLibrary.h"

namespace engine::art {

ArtLibrary::ArtLibrary() { AddBuiltinArt(*this); }

void ArtLibrary::Register(std::string id, ArtSpec drawing) {
  drawings_[std::move(id)] = std::move(drawing);
  ++revision_;
}

const ArtSpec* ArtLibrary::Find(std::string_view id) const {
  auto it = drawings_.find(id);
  // Registering other ids leaves this pointer valid, since map entries do not move.
  return it == drawings_.end() ? nullptr : &it->second;
}

std::vector<std::string> ArtLibrary::Ids() const {
  std::vector<std::string> ids;
  for (const auto& [id, drawing] : drawings_) ids.push_back(id);
  return ids;
}

ArtLibrary& Art() {
  static ArtLibrary library;
  return library;
}

}  // namespace engine::art
