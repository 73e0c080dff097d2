#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/CueLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlAudio.h"

namespace {

using engine::Engine;
using engine::LogCapture;
using engine::LogLevel;
using engine::sdl::SdlAudio;
namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_.empty())
      unsetenv(name_);
    else
      setenv(name_, old_.c_str(), 1);
  }

 private:
  const char* name_;
  std::string old_;
};

void Frames(Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
}

TEST(SilentAudio, WithoutADeviceTheGameRunsSilentlyAndSaysSoOnce) {
  ScopedEnv driver("SDL_AUDIODRIVER", "none");
  LogCapture log;
  Engine engine;
  SdlAudio audio(engine, {});
  EXPECT_FALSE(audio.live());
  audio.PlayBGM("BGM/game");
  audio.PlaySE("SE/kettei");
  Frames(engine, 3);
  int mentions = 0;
  for (const auto& line : log.lines()) mentions += line.text.find("Audio: no audio device") != std::string::npos;
  EXPECT_EQ(mentions, 1);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 0u);
  EXPECT_EQ(audio.PlayingTracks(), std::vector<std::string>{"game"}) << "the bookkeeping still answers";
}

class DummyDevice : public testing::Test {
 protected:
  ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
  fs::path dir_ = fs::temp_directory_path() / ("starwindow-audio-" + std::to_string(getpid()));
  Engine engine_;
};

TEST_F(DummyDevice, TracksLoopWithoutDuplicatesAndFadeOut) {
  SdlAudio audio(engine_, dir_);
  ASSERT_TRUE(audio.live());
  audio.PlayBGM("BGM/game");
  audio.PlayBGM("BGM/game");
  audio.PlayBGM("BGM/Tittle");
  EXPECT_EQ(audio.PlayingTracks(), (std::vector<std::string>{"Tittle", "game"}));
  audio.FadeOutBGM(0.5f);
  Frames(engine_, 20);
  EXPECT_EQ(audio.PlayingTracks().size(), 2u) << "listed while fading";
  Frames(engine_, 15);
  EXPECT_TRUE(audio.PlayingTracks().empty());
  audio.PlayBGM("BGM/game");
  EXPECT_EQ(audio.PlayingTracks(), std::vector<std::string>{"game"}) << "a faded track starts again";
}

// Runs frames until `done` holds, for at most ten seconds of real time: synthesis runs on a worker thread.
template <class Done>
bool FramesUntil(Engine& engine, Done done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < giveUp) {
    Frames(engine, 1);
    std::this_thread::yield();
  }
  return done();
}

int PlayingTrackChannels() {
  int n = 0;
  for (int ch = 0; ch < 4; ++ch) n += Mix_Playing(ch);
  return n;
}

TEST_F(DummyDevice, ASynthesizedTrackIsMadeWhenFirstPlayedAndThenStarts) {
  using engine::audio::synth::Voice;
  engine::audio::Cues().Register("BGM/test_loop", {2, true, 0.1f, 0.5f, {{0, 1, 60, 1, Voice::Pad, 0}}},
                                 engine::audio::Synthesis::WhenPlayed);
  engine::audio::Cues().Register("SE/test_tick", {0.1f, false, 0, 0.5f, {{0, 0.05f, 90, 1, Voice::Tick, 0}}});
  SdlAudio audio(engine_, dir_);
  audio.PlayBGM("BGM/test_loop");
  EXPECT_EQ(PlayingTrackChannels(), 0) << "nothing to play before its sound is made";
  EXPECT_TRUE(FramesUntil(engine_, [] { return PlayingTrackChannels() == 1; }));
  // What is made at start needs no asking.
  EXPECT_TRUE(FramesUntil(engine_, [&] {
    audio.PlaySE("SE/test_tick");
    return Mix_Playing(-1) > 1;
  }));
}

// Without a synthesis thread, as in the browser, the frames synthesize in slices, and none while it is held.
TEST_F(DummyDevice, AHeldSynthesisSpendsNoFrameOnSoundUntilReleased) {
  using engine::audio::synth::Voice;
  engine::audio::Cues().Register("BGM/test_held", {0.5f, true, 0.1f, 0.5f, {{0, 0.4f, 60, 1, Voice::Pad, 0}}},
                                 engine::audio::Synthesis::WhenPlayed);
  SdlAudio audio(engine_, dir_, false);
  audio.HoldSynthesis(true);
  audio.PlayBGM("BGM/test_held");
  Frames(engine_, 120);
  EXPECT_EQ(PlayingTrackChannels(), 0) << "not made while held";
  EXPECT_EQ(audio.PlayingTracks(), std::vector<std::string>{"test_held"}) << "still asked for";
  audio.HoldSynthesis(false);
  EXPECT_TRUE(FramesUntil(engine_, [] { return PlayingTrackChannels() == 1; }));
}

TEST_F(DummyDevice, VolumesAreKeptWithinRange) {
  SdlAudio audio(engine_, dir_);
  audio.SetBGMVolume(0.25f);
  audio.SetSEVolume(2);
  EXPECT_FLOAT_EQ(audio.BGMVolume(), 0.25f);
  EXPECT_FLOAT_EQ(audio.SEVolume(), 1);
}

TEST_F(DummyDevice, AFileUnderTheAudioFolderPlaysForItsCue) {
  fs::create_directories(dir_ / "SE");
  {
    // A short 16-bit mono tone.
    std::ofstream f(dir_ / "SE" / "custom.wav", std::ios::binary);
    const uint32_t rate = 22050, frames = rate / 5, bytes = frames * 2;
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2),
        u16(2), u16(16), f.write("data", 4), u32(bytes);
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
  }
  LogCapture log;
  {
    SdlAudio audio(engine_, dir_);
    audio.PlaySE("SE/custom");
    EXPECT_GT(Mix_Playing(-1), 0) << "the file's sound plays";
    audio.PlaySE("SE/unknown");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio: no sound for SE/unknown"));
  }
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

}  // namespace
