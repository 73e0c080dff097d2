// Synthesis recipes by cue path ("BGM/game", "SE/kettei"). Scene content registers them; the audio service
// synthesizes a cue from its recipe when no file under assets/audio stands in for it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/Synth.h"

namespace engine::sdl {

class CueLibrary {
 public:
  // Adds or replaces a recipe.
  void Register(std::string path, synth::Recipe recipe);
  // Null when the cue has no recipe. The recipe stays valid for its holder even if it is replaced.
  std::shared_ptr<const synth::Recipe> Find(std::string_view path) const;
  std::vector<std::string> Paths() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const synth::Recipe>, std::less<>> recipes_;
};

// The process-wide library.
CueLibrary& Cues();

}  // namespace engine::sdl
