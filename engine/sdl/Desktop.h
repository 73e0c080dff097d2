// The desktop front end: one window with its renderer, fonts, sound, platform services and input, plugged
// into an engine. The application owns the loop:
//
//   engine::Engine engine({assetDir, prefsFile});
//   engine::InputSystem input(engine);
//   auto desktop = engine::sdl::Desktop::Open(engine);   // null (logged) when there is no display
//   desktop->onClose = [&] { engine.prefs().Save(); };
//   while (desktop->PumpEvents()) {
//     engine.Step(dt);      // draws the frame in its render phase
//     desktop->Present();
//   }
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/render/WindowLook.h"
#include "engine/sdl/Fonts.h"

namespace engine::sdl {

class ArtWorkers;
class InputBridge;
class Renderer;
class SdlAudio;
class SdlPlatform;

class Desktop {
 public:
  struct Options {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    FontFiles fonts;
    WindowLook look;              // the title, typefaces, sky and notice
    bool synthesisThread = true;  // false where there are no threads: sound is synthesized in slices of frames
    // Where large drawings are kept between runs (the art cache); empty: drawn at every start.
    std::filesystem::path artCache;
  };

  // Opens the window and provides the engine with audio (AudioService) and platform services. Art and sound
  // files are looked up under the engine's asset folder (art/, audio/). The drawings the art library wants at
  // start are begun first, on worker threads, while the window and its renderer are made.
  static std::unique_ptr<Desktop> Open(Engine& engine, Options options);
  static std::unique_ptr<Desktop> Open(Engine& engine) { return Open(engine, Options()); }
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Handles the window's events and feeds input to the engine. False once the window has been closed.
  bool PumpEvents();
  // Shows the frame the engine drew.
  void Present();
  // Draws the current frame again and writes it as a PNG.
  bool SaveScreenshot(const std::filesystem::path& file);
  // F11 and Alt+Enter: full screen over the desktop, or back to the window as it was.
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }

  // Runs when the player closes the window; without one, the preference store is saved.
  std::function<void()> onClose;

  // Draws text with other font collections from now on; every label is drawn again with them.
  void UseFonts(FontFiles files);
  // Runs, once until the next UseFonts, when a label holds a character that the fonts lack.
  void OnMissingCharacter(std::function<void()> missing);

  Renderer& renderer() { return *renderer_; }
  SdlAudio& audio() { return *audio_; }
  SdlPlatform& platform() { return *platform_; }
  SDL_Window* window() const { return window_; }

 private:
  explicit Desktop(Engine& engine);
  bool Init(const Options& options);
  void Close();

  Engine& engine_;
  bool sdlUp_ = false, ttfUp_ = false, imgUp_ = false;
  std::unique_ptr<ArtWorkers> art_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<InputBridge> input_;
  bool closed_ = false;
  bool fullscreen_ = false;
  SDL_Rect windowed_{0, 0, 0, 0};  // the window's place before full screen
};

}  // namespace engine::sdl
