// Sound by cue path ("BGM/game", "SE/kettei"). Background tracks loop and are never doubled; effects overlap.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioService {
 public:
  virtual ~AudioService() = default;
  // Starts a looping background track unless the same track is already playing.
  virtual void PlayBGM(std::string_view path) = 0;
  virtual void PlaySE(std::string_view path) = 0;
  // Fades every background track out over the given real time, then stops it.
  virtual void FadeOutBGM(float seconds) = 0;
  // Names of the background tracks playing: the last path element ("BGM/game" is "game").
  virtual std::vector<std::string> PlayingTracks() const = 0;
  virtual void SetBGMVolume(float volume) = 0;  // 0..1
  virtual void SetSEVolume(float volume) = 0;
  virtual float BGMVolume() const = 0;
  virtual float SEVolume() const = 0;
};

// The last element of a cue path.
std::string TrackName(std::string_view path);

// The audio service of the current engine.
AudioService& Audio();

}  // namespace engine
