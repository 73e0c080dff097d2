// What every run of the game has, in a window or headless: the engine with its input, tweens and backend, the
// scenes (registered from the start, so a window can begin their drawings as it opens), the stored volumes, and
// the loader first. The binary, the end-to-end tests and the benchmarks all run the game through it.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/TweenSystem.h"
#include "launcher/Options.h"
#include "online/client/BackendClient.h"

namespace launcher {

struct Game {
  // Without a data folder the preferences and the embedded backend live in memory.
  explicit Game(const Options& o);
  ~Game();

  // Once the audio service exists: the stored volumes, and the loader first. With a stage given, the loader hands
  // over to that built-in stage, in the stored language, instead of the title.
  void Start();

  // A scripted run outpaces real time: answers of the backend land in frames that take no game time, so a
  // script sees the same game however fast the backend answers.
  void SettleBackend();

  engine::Engine engine;
  engine::InputSystem input;
  engine::tween::TweenSystem tweens;
  std::unique_ptr<online::BackendClient> backend;
  std::filesystem::path artCache;  // the data folder's art cache, for a window
};

// A run without a window: the audio and the platform record what the game asks of them.
struct HeadlessGame : Game {
  explicit HeadlessGame(const Options& o);

  engine::RecordingAudio audio{engine};
  engine::RecordingPlatform platform;
};

}  // namespace launcher
