/*
 * Holds the platform services that desktop and browser share: composing the share text, opening
 * addresses and reading the language.
 */
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/sdl/Locale.h"

namespace engine::sdl {

std::string ShareText(std::string_view text, std::string_view url) {
  std::string out(text);
  if (!url.empty()) {
    // The line break is added only between two non-empty parts, so an address alone stands without
    // a blank line.
    if (!out.empty()) out += '\n';
    out += url;
  }
  return out;
}

bool IsWebAddress(std::string_view url) {
  const bool scheme = url.starts_with("https://") || url.starts_with("http://");
  return scheme && url.find_first_of(" \t\r\n\"'<>`\\") == std::string_view::npos;
}

SdlPlatform::SdlPlatform(std::function<void(const NoticeText&)> notify, std::function<NoticeText()> copied)
    : notify_(std::move(notify)), copied_(std::move(copied)) {}

void SdlPlatform::NoticeCopied() const {
  if (notify_ && copied_) notify_(copied_());
}

void SdlPlatform::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("OpenURL: not a web address: " + std::string(url));
    return;
  }
  if (SDL_OpenURL(std::string(url).c_str()) != 0) Log::Warning(std::string("OpenURL: ") + SDL_GetError());
}

std::string SdlPlatform::SystemLanguage() const {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string name = "Unknown";
  // Only the first preferred locale counts; with none, the name stays "Unknown". It is built
  // before the list is freed.
  if (locales && locales[0].language)
    name = LanguageName(locales[0].language, locales[0].country ? locales[0].country : "");
  SDL_free(locales);
  return name;
}

}  // namespace engine::sdl
