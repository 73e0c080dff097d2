// Remembers every cue the game plays while passing it on to the real audio service; it takes the real service's
// place in the engine for as long as it lives. The automation driver reports the cues in its dumps.
#pragma once

#include "engine/audio/AudioService.h"

namespace engine {

class Engine;

class CueLog : public AudioService {
 public:
  CueLog(Engine& engine, AudioService& inner);
  ~CueLog() override;

  void PlayBGM(std::string_view path) override;
  void PlaySE(std::string_view path) override;
  void FadeOutBGM(float seconds) override { inner_.FadeOutBGM(seconds); }
  std::vector<std::string> PlayingTracks() const override { return inner_.PlayingTracks(); }
  void SetBGMVolume(float v) override { inner_.SetBGMVolume(v); }
  void SetSEVolume(float v) override { inner_.SetSEVolume(v); }
  float BGMVolume() const override { return inner_.BGMVolume(); }
  float SEVolume() const override { return inner_.SEVolume(); }

  // Cues since the previous Take; a background track counts when it starts.
  std::vector<std::string> Take();

 private:
  Engine& engine_;
  AudioService& inner_;
  std::vector<std::string> cues_;
};

}  // namespace engine
