// The browser's twin of TextEntry.cpp: the page's hidden input element (web/starwindow.js) reports what it
// typed through starwindow_text_event; the game focuses and places it through Module.starwindowText.
#include <emscripten.h>

#include <string>
#include <vector>

#include "engine/sdl/TextEntry.h"

namespace engine::sdl {

namespace {

enum class Typed { Text = 0, Composition = 1, Backspace = 2, Submit = 3, Blur = 4 };

struct Event {
  Typed kind;
  std::string text;
};

std::vector<Event>& Events() {
  static std::vector<Event> events;
  return events;
}

// clang-format off
EM_JS(void, FocusPageEntry, (int x, int y, int w, int h), {
  if (Module.starwindowText) Module.starwindowText.focus(x, y, w, h);
});
EM_JS(void, BlurPageEntry, (), {
  if (Module.starwindowText) Module.starwindowText.blur();
});
// clang-format on

}  // namespace

TextEntry::TextEntry() {
  SDL_StopTextInput();  // the page's input takes the text; SDL's stays off
}

TextEntry::~TextEntry() { BlurPageEntry(); }

void TextEntry::Sync(InputSystem& input, std::optional<SDL_Rect> caret) {
  std::vector<Event> events;
  events.swap(Events());
  for (const auto& e : events) {
    if (!input.focused()) break;
    switch (e.kind) {
      case Typed::Text: input.TypeText(e.text); break;
      case Typed::Composition: input.SetComposition(e.text); break;
      case Typed::Backspace: input.Backspace(); break;
      case Typed::Submit: input.SubmitFocused(); break;
      case Typed::Blur:
        active_ = false;  // the page let go of it: the field's editing ends
        input.Focus(nullptr);
        break;
    }
  }
  const bool wanted = input.focused() != nullptr;
  if (!wanted) {
    if (active_) BlurPageEntry();
    active_ = false;
    placed_.reset();
    return;
  }
  const SDL_Rect at = caret.value_or(SDL_Rect{0, 0, 1, 24});
  const bool moved = !placed_ || placed_->x != at.x || placed_->y != at.y || placed_->h != at.h;
  if (!active_ || moved) FocusPageEntry(at.x, at.y, at.w, at.h);
  active_ = true;
  placed_ = at;
}

}  // namespace engine::sdl

extern "C" EMSCRIPTEN_KEEPALIVE void starwindow_text_event(int kind, const char* text) {
  using engine::sdl::Typed;
  engine::sdl::Events().push_back({static_cast<Typed>(kind), text ? text : ""});
}
