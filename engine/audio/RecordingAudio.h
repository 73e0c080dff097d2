// An audio service that plays nothing and remembers every cue, for tests and headless runs.
#pragma once

#include <map>

#include "engine/audio/AudioService.h"
#include "engine/core/FrameSystem.h"

namespace engine {

class Engine;

class RecordingAudio : public AudioService, public FrameSystem {
 public:
  explicit RecordingAudio(Engine& engine);
  ~RecordingAudio() override;

  void PlayBGM(std::string_view path) override;
  void PlaySE(std::string_view path) override;
  void FadeOutBGM(float seconds) override;
  std::vector<std::string> PlayingTracks() const override;
  void SetBGMVolume(float v) override { bgmVolume_ = v; }
  void SetSEVolume(float v) override { seVolume_ = v; }
  float BGMVolume() const override { return bgmVolume_; }
  float SEVolume() const override { return seVolume_; }
  void RunPhase(Phase phase) override;

  // Every cue path played, in order ("BGM/game" when a track started, "SE/kettei" for an effect).
  const std::vector<std::string>& played() const { return played_; }
  // Cues since the previous Take.
  std::vector<std::string> Take();

 private:
  Engine& engine_;
  std::vector<std::string> played_;
  size_t taken_ = 0;
  std::map<std::string, float> tracks_;  // name -> seconds left of a fade-out (negative: not fading)
  float bgmVolume_ = 1, seVolume_ = 1;
};

}  // namespace engine
