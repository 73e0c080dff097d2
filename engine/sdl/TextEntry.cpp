#include "engine/sdl/TextEntry.h"

namespace engine::sdl {

TextEntry::TextEntry() {
  SDL_StopTextInput();  // SDL starts it by default; fields start it when they gain focus
}

TextEntry::~TextEntry() = default;

// SDL's own events carry the text (InputBridge::Handle); here it is only switched on and placed.
void TextEntry::Sync(InputSystem& input, std::optional<SDL_Rect> caret) {
  const bool wanted = input.focused() != nullptr;
  if (wanted && !active_) SDL_StartTextInput();
  if (!wanted && active_) SDL_StopTextInput();
  active_ = wanted;
  if (wanted && caret) SDL_SetTextInputRect(&*caret);
}

}  // namespace engine::sdl
