/*
 * Keeps a list of the cue paths played and a map of the tracks that still sound, without any audio
 * output. PlayBGM and FadeOutBGM only edit the map; the fades run down in RunPhase, which needs
 * the engine to call it.
 */
#include "engine/audio/RecordingAudio.h"

#include "engine/core/Engine.h"

namespace engine {

std::string TrackName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

AudioService& Audio() { return Engine::Get().Require<AudioService>(); }

RecordingAudio::RecordingAudio(Engine& engine) : engine_(engine) {
  engine_.Provide<AudioService>(this);
  engine_.AddSystem(this);
}

RecordingAudio::~RecordingAudio() {
  engine_.RemoveSystem(this);
  engine_.Provide<AudioService>(nullptr);
}

void RecordingAudio::PlayBGM(std::string_view path) {
  const std::string name = TrackName(path);
  auto it = tracks_.find(name);
  // Asking for a track that already sounds records no new cue, while one that is fading out
  // returns to full play and is recorded again.
  if (it != tracks_.end() && it->second < 0) return;
  tracks_[name] = -1;
  played_.emplace_back(path);
}

void RecordingAudio::PlaySE(std::string_view path) { played_.emplace_back(path); }

void RecordingAudio::FadeOutBGM(float seconds) {
  for (auto& [name, left] : tracks_)
    if (left < 0) left = seconds;
}

std::vector<std::string> RecordingAudio::PlayingTracks() const {
  std::vector<std::string> names;
  for (const auto& [name, left] : tracks_) names.push_back(name);
  return names;
}

void RecordingAudio::RunPhase(Phase phase) {
  if (phase != Phase::Tweens) return;
  const float dt = engine_.time().unscaledDeltaTime;
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    // A fade of 0 seconds therefore lasts until the next Tweens phase.
    if (it->second >= 0 && (it->second -= dt) <= 0) {
      it = tracks_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<std::string> RecordingAudio::Take() {
  std::vector<std::string> out(played_.begin() + static_cast<long>(taken_), played_.end());
  taken_ = played_.size();
  return out;
}

}  // namespace engine
