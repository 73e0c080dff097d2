// The game as its binary runs headless (launcher::HeadlessGame: the engine, its services and every scene
// registered), driven like GameHarness, for tests of the game's scenes. Its backend, the embedded one of the
// options' data folder, is kept only when asked for.
#pragma once

#include <utility>

#include "launcher/Game.h"
#include "support/GameHarness.h"

namespace testing_support {

struct GameRig {
  explicit GameRig(launcher::Options options = {}, bool withBackend = false)
      : game(Quietly(std::move(options), withBackend)) {}

  engine::LogCapture log;  // attached before the engine so it sees every line
  launcher::HeadlessGame game;
  engine::Engine& engine = game.engine;
  engine::InputSystem& input = game.input;
  engine::RecordingAudio& audio = game.audio;
  engine::tween::TweenSystem& tweens = game.tweens;
  engine::RecordingPlatform& platform = game.platform;

 private:
  static launcher::Options Quietly(launcher::Options options, bool withBackend) {
    engine::Log::SetStderr(false);
    if (options.assetDir.empty()) options.assetDir = AssetDir();
    options.backend = withBackend;
    return options;
  }
};

using SceneHarness = Harness<GameRig>;

}  // namespace testing_support
