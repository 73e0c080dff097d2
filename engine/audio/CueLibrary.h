// Synthesis recipes by cue path ("BGM/game", "SE/kettei"). Scene content registers them; the audio service
// synthesizes a cue from its recipe when no file under assets/audio stands in for it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine::audio {

// When the audio service makes a cue's sound: from the first frame on, or when the cue is first played.
enum class Synthesis { AtStart, WhenPlayed };

class CueLibrary {
 public:
  // Adds or replaces a recipe.
  void Register(std::string path, synth::Recipe recipe, Synthesis when = Synthesis::AtStart);
  // Null when the cue has no recipe. The recipe stays valid for its holder even if it is replaced.
  std::shared_ptr<const synth::Recipe> Find(std::string_view path) const;
  std::vector<std::string> Paths() const;
  // The cues made from the first frame on, in the order they were registered.
  std::vector<std::string> MadeAtStart() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const synth::Recipe>, std::less<>> recipes_;
  std::vector<std::string> atStart_;
};

// The process-wide library.
CueLibrary& Cues();

}  // namespace engine::audio
