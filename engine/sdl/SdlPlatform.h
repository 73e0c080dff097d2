// Platform services on SDL: share puts the text and the address on the clipboard and shows the application's
// notice for it (in the browser it hands them to the Web Share API where there is
// one); addresses open with SDL_OpenURL (http and https only, a new tab in the browser); the language and
// platform come from SDL ("Web" in the browser).
#pragma once

#include <functional>
#include <string>

#include "engine/platform/PlatformServices.h"
#include "engine/render/WindowLook.h"

namespace engine::sdl {

class SdlPlatform : public PlatformServices {
 public:
  // `notify` shows a short message on screen; `copied` gives what it says after a share put text on the clipboard
  // (WindowLook::copiedNotice).
  SdlPlatform(std::function<void(const NoticeText&)> notify, std::function<NoticeText()> copied);

  void Share(std::string_view text, std::string_view url) override;
  void OpenURL(std::string_view url) override;
  std::string SystemLanguage() const override;
  std::string PlatformKind() const override;
#ifdef __EMSCRIPTEN__
  std::string PageAddress() const override;
  bool Offline() const override;
#endif

 private:
  // The notice that the text is on the clipboard.
  void NoticeCopied() const;

  std::function<void(const NoticeText&)> notify_;
  std::function<NoticeText()> copied_;
};

// The clipboard text of a share: the text, then the address on a line of its own.
std::string ShareText(std::string_view text, std::string_view url);
// Only web addresses are handed to the system.
bool IsWebAddress(std::string_view url);

}  // namespace engine::sdl
