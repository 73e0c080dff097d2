/*
 * Notes cues on their way to the inner service, which the destructor puts back in the engine, so
 * that service must outlive the log.
 */
#include "engine/audio/CueLog.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

CueLog::CueLog(Engine& engine, AudioService& inner) : engine_(engine), inner_(inner) {
  engine_.Provide<AudioService>(this);
}

CueLog::~CueLog() { engine_.Provide<AudioService>(&inner_); }

void CueLog::PlayBGM(std::string_view path) {
  const auto playing = inner_.PlayingTracks();
  // Asked before the inner call, since afterwards the track could already be listed as playing and
  // its start would go unnoted.
  if (std::find(playing.begin(), playing.end(), TrackName(path)) == playing.end()) cues_.emplace_back(path);
  inner_.PlayBGM(path);
}

void CueLog::PlaySE(std::string_view path) {
  cues_.emplace_back(path);
  inner_.PlaySE(path);
}

std::vector<std::string> CueLog::Take() { return std::exchange(cues_, {}); }

}  // namespace engine
