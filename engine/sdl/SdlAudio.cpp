/*
 * Turns cue paths into SDL_mixer chunks and plays them, tracks looping on the reserved low
 * channels and effects on the others. A request goes through Find, which gives a chunk at once or
 * hands a recipe to the synthesizer; RunPhase later collects finished sounds and starts the tracks
 * that still have no channel. tracks_ records what should be heard even without a device, so
 * playback calls run only when live_ is set. Teardown has to keep the destructor's order, because
 * the mixer borrows both the samples and the bus.
 */
#include "engine/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/CueLibrary.h"
#include "engine/audio/MasterBus.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/AssetPath.h"

namespace engine::sdl {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 32;
constexpr int kTrackChannels = 4;  // channels 0..3 carry background tracks

// Clamps before scaling to the mixer's 0..128 range, so 0.5 gives 64 and 1.7 gives 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::Sound::~Sound() {
  // The body runs before pcm is destroyed, so the mixer has let go of the chunk while its samples
  // still exist. For a synthesized chunk this frees only the header; the vector frees the samples.
  if (chunk) Mix_FreeChunk(chunk);
}

SdlAudio::SdlAudio(Engine& engine, std::filesystem::path audioDir, bool synthesisThread)
    : engine_(engine), audioDir_(std::move(audioDir)) {
  // Registered before the device is tried, so the service exists and its fades advance even when
  // the constructor returns early below.
  engine_.Provide<AudioService>(this);
  engine_.AddSystem(this);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); the game runs silently");
    return;
  }
  // The final 0 allows no format change: SDL converts for the device, and the post-mix callback
  // can rely on 16-bit samples.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    Log::Warning(std::string("Audio: no audio device (") + Mix_GetError() + "); the game runs silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  live_ = true;
  bus_ = std::make_unique<audio::MasterBus>(kRate);
  Mix_SetPostMix(
      [](void* bus, Uint8* stream, int bytes) {
        static_cast<audio::MasterBus*>(bus)->Process(
            {reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)});
      },
      bus_.get());
  Mix_AllocateChannels(kChannels);
  // Reserved channels are passed over when PlaySE asks for any free one, so effects cannot take a
  // track's channel.
  Mix_ReserveChannels(kTrackChannels);
  synthesizer_ = std::make_unique<audio::CueSynthesizer>(kRate, synthesisThread);
}

SdlAudio::~SdlAudio() {
  engine_.RemoveSystem(this);
  engine_.Provide<AudioService>(nullptr);
  synthesizer_.reset();  // never waits for the sound in hand
  if (!live_) return;
  Mix_HaltChannel(-1);
  // The hook holds a raw pointer to bus_, which is destroyed only after this body, so it must be
  // removed here. The chunks then go while the mixer is still open.
  Mix_SetPostMix(nullptr, nullptr);
  sounds_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// From the first frame on, once scene content has registered its recipes, the cues it wants made at start, in
// its order; the rest when first played, ahead of anything still waiting.
void SdlAudio::AskForStartingCues() {
  startingCuesAsked_ = true;
  for (const auto& path : audio::Cues().MadeAtStart()) Find(path, false);
}

void SdlAudio::TakeSynthesized() {
  for (auto& done : synthesizer_->Take()) {
    auto sound = std::make_unique<Sound>();
    sound->pcm = std::move(done.pcm);
    // The chunk points into pcm without copying. The vector lives in the heap-allocated Sound, so
    // moving the unique_ptr into the map leaves the sample address unchanged.
    sound->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->pcm.data()),
                                     static_cast<Uint32>(sound->pcm.size() * sizeof(int16_t)));
    owed_.erase(done.path);
    sounds_[done.path] = sound->chunk ? std::move(sound) : nullptr;
  }
}

// The cue's sound: a file under the audio folder, or a synthesized one once it is ready. A cue still to be
// synthesized is asked for, ahead of the others when it is `wanted` now.
const SdlAudio::Sound* SdlAudio::Find(const std::string& path, bool wanted) {
  // A null entry also counts as found: the cue is known to have no sound and is neither searched
  // for nor logged again.
  if (auto it = sounds_.find(path); it != sounds_.end()) return it->second.get();
  if (owed_.count(path)) {
    if (wanted && synthesizer_) synthesizer_->Hurry(path);
    return nullptr;
  }
  for (const char* ext : {".ogg", ".wav"}) {
    const auto file = AssetFile(audioDir_, path, ext);
    if (!file) continue;
    if (Mix_Chunk* chunk = Mix_LoadWAV(file->c_str())) {
      audio::ToMixerPcm({reinterpret_cast<int16_t*>(chunk->abuf), chunk->alen / sizeof(int16_t)});
      auto sound = std::make_unique<Sound>();
      sound->chunk = chunk;
      return (sounds_[path] = std::move(sound)).get();
    }
    // An unreadable file is not final: the loop tries the next extension, then the recipe.
    Log::Warning("Audio: cannot read " + file->string() + ": " + Mix_GetError());
  }
  auto recipe = audio::Cues().Find(path);
  if (!recipe) {
    Log::Warning("Audio: no sound for " + path);
    sounds_[path] = nullptr;
  } else if (synthesizer_) {
    synthesizer_->Request(path, std::move(recipe), wanted);
    owed_.insert(path);
  }
  return nullptr;
}

// Leaves track.channel at -1 when the sound is not ready or nothing could play it; RunPhase then
// tries again on a later frame.
void SdlAudio::Start(Track& track) {
  const Sound* sound = Find(track.path, true);
  if (!sound) return;
  for (int ch = 0; ch < kTrackChannels; ++ch) {
    const bool taken =
        std::any_of(tracks_.begin(), tracks_.end(), [&](const auto& t) { return t.second.channel == ch; });
    if (taken || Mix_Playing(ch)) continue;
    // Set before playing, since the channel may still carry an earlier volume.
    Mix_Volume(ch, MixVolume(bgmVolume_));
    if (Mix_PlayChannel(ch, sound->chunk, -1) == ch) track.channel = ch;
    return;
  }
  Log::Warning("Audio: no free channel for " + track.path);
}

void SdlAudio::PlayBGM(std::string_view path) {
  const std::string name = TrackName(path);
  // A track of the same name that is still playing is left alone; one that is fading out is cut
  // off and started afresh.
  if (auto it = tracks_.find(name); it != tracks_.end()) {
    if (it->second.fadeLeft < 0) return;  // already playing
    if (live_ && it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
    tracks_.erase(it);
  }
  Track& track = tracks_[name] = Track{std::string(path), -1, -1};
  if (live_) Start(track);
}

void SdlAudio::PlaySE(std::string_view path) {
  if (!live_) return;
  const Sound* sound = Find(std::string(path), true);
  if (!sound) return;  // still being synthesized, or none
  // Takes a free channel from 4 to 31; with all of them busy it returns -1 and the effect is
  // dropped.
  const int ch = Mix_PlayChannel(-1, sound->chunk, 0);
  if (ch >= 0) Mix_Volume(ch, MixVolume(seVolume_));
}

void SdlAudio::FadeOutBGM(float seconds) {
  for (auto& [name, track] : tracks_) {
    if (track.fadeLeft >= 0) continue;
    // Zero or more marks the track as fading. For 1.5 seconds the mixer fades over 1500 ms while
    // RunPhase counts down the same time to remove the entry.
    track.fadeLeft = std::max(0.0f, seconds);
    if (live_ && track.channel >= 0) Mix_FadeOutChannel(track.channel, static_cast<int>(track.fadeLeft * 1000));
  }
}

// Includes tracks that are fading out or still waiting for their sound.
std::vector<std::string> SdlAudio::PlayingTracks() const {
  std::vector<std::string> names;
  for (const auto& [name, track] : tracks_) names.push_back(name);
  return names;
}

void SdlAudio::SetBGMVolume(float volume) {
  bgmVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!live_) return;
  // Fading channels are skipped because the mixer is lowering their volume itself.
  for (const auto& [name, track] : tracks_)
    if (track.channel >= 0 && track.fadeLeft < 0) Mix_Volume(track.channel, MixVolume(bgmVolume_));
}

void SdlAudio::SetSEVolume(float volume) {
  seVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!live_) return;
  for (int ch = kTrackChannels; ch < kChannels; ++ch) Mix_Volume(ch, MixVolume(seVolume_));
}

void SdlAudio::RunPhase(Phase phase) {
  if (phase != Phase::Tweens) return;
  if (live_ && !synthesisHeld_) {
    if (!startingCuesAsked_) AskForStartingCues();
    // Taken before the loop below, so a track whose cue has just finished starts in this same
    // frame.
    TakeSynthesized();
    for (auto& [name, track] : tracks_)
      if (track.channel < 0 && track.fadeLeft < 0) Start(track);
  }
  const float dt = engine_.time().unscaledDeltaTime;
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    Track& t = it->second;
    // With 0.01 left and a 0.016 step this reaches -0.006, which elsewhere means playing, so the
    // entry must be erased in the same pass.
    if (t.fadeLeft >= 0 && (t.fadeLeft -= dt) <= 0) {
      if (live_ && t.channel >= 0) Mix_HaltChannel(t.channel);
      it = tracks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl
