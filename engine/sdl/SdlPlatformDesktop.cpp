// What the desktop does differently from the browser: share through the clipboard, and SDL's platform name.
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/sdl/Locale.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine::sdl {

void SdlPlatform::Share(std::string_view text, std::string_view url) {
  if (SDL_SetClipboardText(ShareText(text, url).c_str()) != 0) {
    Log::Warning(std::string("Share: clipboard refused the text: ") + SDL_GetError());
    return;
  }
  NoticeCopied();
}

std::string SdlPlatform::PlatformKind() const { return PlatformName(SDL_GetPlatform()); }

}  // namespace engine::sdl
