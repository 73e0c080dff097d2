// What the browser does differently from the desktop: share through the Web Share API where the browser has
// one, else the clipboard with the notice; the platform is "Web"; the page's address is the one the page gives
// (Module.starwindowAddress: the site's public address, or the page's own); offline is what the browser says.
#include <emscripten.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine::sdl {

namespace {

// clang-format off
// 1: handed to the share sheet; 0: put on the clipboard.
EM_JS(int, ShareInPage, (const char* text, const char* url, const char* clip), {
  const data = { text: UTF8ToString(text) };
  const address = UTF8ToString(url);
  if (address) data.url = address;
  if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
    navigator.share(data).catch((e) => console.warn('share: ' + e));
    return 1;
  }
  const copy = UTF8ToString(clip);
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(copy).catch((e) => console.warn('share: clipboard refused the text: ' + e));
  }
  return 0;
});
EM_JS(char*, PageAddressOfPage, (), {
  const address = (Module.starwindowAddress && Module.starwindowAddress()) || '';
  const size = lengthBytesUTF8(address) + 1;
  const out = _malloc(size);
  stringToUTF8(address, out, size);
  return out;
});
EM_JS(int, BrowserOffline, (), { return navigator.onLine === false ? 1 : 0; });
// clang-format on

}  // namespace

void SdlPlatform::Share(std::string_view text, std::string_view url) {
  const std::string t(text), u(url);
  if (ShareInPage(t.c_str(), u.c_str(), ShareText(text, url).c_str())) return;
  NoticeCopied();
}

std::string SdlPlatform::PlatformKind() const { return "Web"; }

bool SdlPlatform::Offline() const { return BrowserOffline() != 0; }

std::string SdlPlatform::PageAddress() const {
  char* address = PageAddressOfPage();
  std::string out(address);
  std::free(address);
  return out;
}

}  // namespace engine::sdl
