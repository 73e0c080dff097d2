/*
 * Keeps recipes by path under one mutex and hands them out as shared pointers, so a replaced
 * recipe lives on until its last holder lets go.
 */
#include "engine/audio/CueLibrary.h"

namespace engine::audio {

void CueLibrary::Register(std::string path, synth::Recipe recipe, Synthesis when) {
  auto shared = std::make_shared<const synth::Recipe>(std::move(recipe));
  std::lock_guard lock(mutex_);
  // Registering a path again moves it to the end of the start list, or takes it off when it is now
  // made when played.
  std::erase(atStart_, path);
  if (when == Synthesis::AtStart) atStart_.push_back(path);
  recipes_[std::move(path)] = std::move(shared);
}

std::shared_ptr<const synth::Recipe> CueLibrary::Find(std::string_view path) const {
  std::lock_guard lock(mutex_);
  const auto it = recipes_.find(path);
  return it == recipes_.end() ? nullptr : it->second;
}

std::vector<std::string> CueLibrary::Paths() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> paths;
  for (const auto& [path, recipe] : recipes_) paths.push_back(path);
  return paths;
}

std::vector<std::string> CueLibrary::MadeAtStart() const {
  std::lock_guard lock(mutex_);
  return atStart_;
}

CueLibrary& Cues() {
  static CueLibrary library;
  return library;
}

}  // namespace engine::audio
