// Sound on SDL_mixer. Each cue plays assets/audio/<cue>.ogg or .wav when that file exists, otherwise the sound
// its recipe synthesizes on a worker thread: from the first frame on for the cues the library says, the others when
// first played; a track then starts as soon as its sound is ready. Background tracks loop on channels of their own.
// The mixer's sum goes through the master bus's limiter.
// Without an audio device the service keeps its bookkeeping and plays nothing, and says so once in the log.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/CueSynthesizer.h"
#include "engine/core/FrameSystem.h"

struct Mix_Chunk;

namespace engine {
class Engine;
namespace audio {
class MasterBus;
}
}  // namespace engine

namespace engine::sdl {

class SdlAudio : public AudioService, public FrameSystem {
 public:
  // Without `synthesisThread` (a browser page has no threads) the cues are synthesized on the main thread, one a
  // frame.
  SdlAudio(Engine& engine, std::filesystem::path audioDir, bool synthesisThread = true);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayBGM(std::string_view path) override;
  void PlaySE(std::string_view path) override;
  void FadeOutBGM(float seconds) override;
  std::vector<std::string> PlayingTracks() const override;
  void SetBGMVolume(float volume) override;
  void SetSEVolume(float volume) override;
  float BGMVolume() const override { return bgmVolume_; }
  float SEVolume() const override { return seVolume_; }
  void RunPhase(Phase phase) override;

  // Whether an audio device is open.
  bool live() const { return live_; }
  // While held, the frames spend no time on sound: no cue is synthesized in slices or taken when finished, and
  // tracks asked for wait for their sound. A start without threads holds it until its first screen has shown.
  void HoldSynthesis(bool held) { synthesisHeld_ = held; }

 private:
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> pcm;  // owns the samples of a synthesized chunk
    ~Sound();
  };
  struct Track {
    std::string path;
    int channel = -1;     // -1 until its sound is ready
    float fadeLeft = -1;  // seconds of fade-out left; negative while playing
  };

  const Sound* Find(const std::string& path, bool wanted);
  void Start(Track& track);
  void AskForStartingCues();
  void TakeSynthesized();

  Engine& engine_;
  std::filesystem::path audioDir_;
  bool live_ = false;
  std::unique_ptr<audio::MasterBus> bus_;  // the mixer's post-mix stage, on the audio thread
  float bgmVolume_ = 1, seVolume_ = 1;
  std::map<std::string, std::unique_ptr<Sound>> sounds_;  // by cue path; null: known to have none
  std::map<std::string, Track> tracks_;                   // by track name
  std::unique_ptr<audio::CueSynthesizer> synthesizer_;
  std::set<std::string> owed_;  // cues asked of the synthesizer and not yet taken
  bool startingCuesAsked_ = false;
  bool synthesisHeld_ = false;
};

}  // namespace engine::sdl
