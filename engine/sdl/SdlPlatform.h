// Platform services on SDL: share puts the text and the address on the clipboard and shows a short notice (in
// the browser it hands them to the Web Share API where there is one); addresses open with SDL_OpenURL (http and
// https only, a new tab in the browser); the language and platform come from SDL ("Web" in the browser).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/platform/PlatformServices.h"

namespace engine::sdl {

class SdlPlatform : public PlatformServices {
 public:
  // `notify` shows a short message on screen (text, font id).
  explicit SdlPlatform(std::function<void(const std::string&, const std::string&)> notify);

  void Share(std::string_view text, std::string_view url) override;
  void OpenURL(std::string_view url) override;
  std::string SystemLanguage() const override;
  std::string PlatformKind() const override;

 private:
  std::function<void(const std::string&, const std::string&)> notify_;
};

// "Copied to the clipboard" in the system's language ("Japanese", ...), and the font id that draws it.
std::pair<std::string, std::string> CopiedNotice(const std::string& language);
// The clipboard text of a share: the text, then the address on a line of its own.
std::string ShareText(std::string_view text, std::string_view url);
// Only web addresses are handed to the system.
bool IsWebAddress(std::string_view url);

}  // namespace engine::sdl
