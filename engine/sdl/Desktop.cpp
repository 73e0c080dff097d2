/*
 * Brings up SDL, the fonts, the window and the services the engine needs from a desktop, then
 * pumps events and presents frames until closed. Init builds each part after those it depends on
 * and gives up at the first one it cannot do without; the destructor takes them down in reverse
 * and copes with a half-built object. Art workers and a font thread run while the window and
 * renderer are being made.
 */
#include "engine/sdl/Desktop.h"

#include <algorithm>
#include <thread>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "compat/StopToken.h"
#include "engine/art/ArtLibrary.h"
#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/sdl/ArtWorkers.h"
#include "engine/sdl/InputBridge.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine::sdl {

std::unique_ptr<Desktop> Desktop::Open(Engine& engine, Options options) {
  std::unique_ptr<Desktop> desktop(new Desktop(engine));
  // On failure the unique_ptr destroys the half-built Desktop, which releases whatever Init had
  // started.
  if (!desktop->Init(options)) return nullptr;
  return desktop;
}

Desktop::Desktop(Engine& engine) : engine_(engine) {}

bool Desktop::Init(const Options& o) {
  // SDL consults hints like these when it starts video or makes windows and textures, so they are
  // set before any of that.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Before the process has a second thread: until then the C library takes no locks, and connecting to the
  // display reads its keyboard and input files a character at a time.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Desktop: no display: ") + SDL_GetError());
    return false;
  }
  // Each flag is set only once its library is up, so the destructor quits just those that started.
  sdlUp_ = true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("Desktop: fonts unavailable: ") + TTF_GetError());
    return false;
  }
  ttfUp_ = true;
  // IMG_Init returns the formats it could load. Missing PNG support costs only a warning, and
  // start-up goes on.
  imgUp_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (!imgUp_) Log::Warning(std::string("Desktop: PNG art unavailable: ") + IMG_GetError());

  // The art of the first frames takes about as long to make as the window and its renderer.
  const auto& assets = engine_.resources().root();
  // An empty root stays empty; appending to it would give the relative path "art", looked up in
  // the working directory.
  const std::filesystem::path artDir = assets.empty() ? assets : assets / "art";
  // At most four workers. hardware_concurrency() may return 0 when it cannot tell, and then each
  // drawing is made by the frame that first needs it.
  art_ = std::make_unique<ArtWorkers>(std::min(4u, std::thread::hardware_concurrency()), o.artCache);
  for (const std::string& id : art::Art().atStart()) Textures::Request(*art_, artDir, id);

  // So are the default typeface's faces, which the first labels open; nothing else uses the fonts meanwhile.
  fonts_ = std::make_unique<Fonts>(o.fonts, o.look.typefaces);
  // A local, so an early return below ends the thread while fonts_ still exists.
  compat::jthread faces;
  if constexpr (compat::kThreads)
    faces = compat::jthread([fonts = fonts_.get()] {
      GiveWayToFrames();
      for (bool bold : {false, true}) fonts->Get("", bold, 36);
    });

  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ =
      SDL_CreateWindow(o.look.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    Log::Error(std::string("Desktop: cannot open a window: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  const Uint32 vsync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  // The software fallback does not ask for vsync, even when the options do.
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_) {
    Log::Error(std::string("Desktop: cannot draw: ") + SDL_GetError());
    return false;
  }

  // The thread must be done with the fonts before the renderer starts using them. Where there are
  // no threads, nothing is joinable.
  if (faces.joinable()) faces.join();
  renderer_ = std::make_unique<Renderer>(engine_, sdl_, *fonts_, artDir, *art_, o.look);
  audio_ = std::make_unique<SdlAudio>(engine_, assets.empty() ? assets : assets / "audio", o.synthesisThread);
  // The notice callback reaches through this to renderer_, so platform_ must be destroyed before
  // the renderer, as the destructor does.
  platform_ = std::make_unique<SdlPlatform>(
      [this](const NoticeText& notice) { renderer_->ShowNotice(notice.text, notice.font); }, o.look.copiedNotice);
  engine_.Provide<PlatformServices>(platform_.get());
  input_ = std::make_unique<InputBridge>(window_, sdl_, *renderer_);
  if (o.fullscreen) ToggleFullscreen();
  return true;
}

Desktop::~Desktop() {
  // Withdraws the service only if it is still this one, so a replacement provided since stays in
  // place.
  if (platform_ && engine_.Find<PlatformServices>() == platform_.get()) engine_.Provide<PlatformServices>(nullptr);
  // Users go before what they use: the input bridge and the platform refer to the renderer, and
  // the renderer to the art workers and the fonts. SDL's own renderer and window outlive them all.
  input_.reset();
  platform_.reset();
  audio_.reset();
  renderer_.reset();
  art_.reset();
  fonts_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  if (imgUp_) IMG_Quit();
  if (ttfUp_) TTF_Quit();
  if (sdlUp_) SDL_Quit();
}

// Runs its work once, however many quit events arrive. With an onClose handler, saving the
// preferences is left to that handler.
void Desktop::Close() {
  if (closed_) return;
  closed_ = true;
  if (onClose)
    onClose();
  else
    engine_.prefs().Save();
}

// Empties the event queue even after a quit, and returns false once the desktop is closed. Without
// an input system, quitting and full screen still work.
bool Desktop::PumpEvents() {
  InputSystem* input = engine_.Find<InputSystem>();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      Close();
      continue;
    }
    // Repeats are left out, so holding F11 does not flip the window back and forth.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      const SDL_Keycode key = e.key.keysym.sym;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        ToggleFullscreen();
        // Keeps the shortcut's key press from the game, so Alt+Enter does not also reach a focused
        // text field.
        continue;
      }
    }
    if (input) input_->Handle(e, *input);
  }
  if (input) input_->SyncTextInput(*input);
  return !closed_;
}

void Desktop::Present() { SDL_RenderPresent(sdl_); }

void Desktop::UseFonts(FontFiles files) {
  // The new files go in first, so text the renderer makes again after forgetting the old is drawn
  // with them.
  fonts_->Use(std::move(files));
  renderer_->ForgetText();
}

void Desktop::OnMissingCharacter(std::function<void()> missing) { fonts_->OnMissingCharacter(std::move(missing)); }

// Full screen at the desktop's own resolution: a window without borders over the whole display. That needs no
// window manager (without one, SDL's own full screen only claims the new size and draws into the old corner),
// and the window goes back where it was and at its size.
void Desktop::ToggleFullscreen() {
  if (!fullscreen_) {
    SDL_Rect display{};
    // The display index is negative when SDL cannot tell, and then the first display is used. If
    // its bounds are unknown too, the window stays as it is.
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) {
      Log::Warning(std::string("Desktop: fullscreen: ") + SDL_GetError());
      return;
    }
    // Saved before anything changes, since these are the bounds the next toggle restores.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_RaiseWindow(window_);
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  fullscreen_ = !fullscreen_;
}

bool Desktop::SaveScreenshot(const std::filesystem::path& file) {
  // Drawn afresh and read before any present, because the back buffer's contents are not
  // guaranteed afterwards.
  renderer_->Draw();
  int w = 0, h = 0;
  // The size in pixels, which on a high-density display is larger than the window's size.
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  // Stops at the first step that fails, so a null surface is never read into and an unread one is
  // never saved.
  bool ok = shot && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, file.c_str()) == 0;
  if (!ok) Log::Error("Screenshot: cannot write " + file.string() + ": " + SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine::sdl
