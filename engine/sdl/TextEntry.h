// Where typed text comes from while a field has focus. On the desktop: SDL's text input (keys and the input
// method, its window placed at the caret). In the browser SDL takes text only from physical keys, so a hidden
// HTML input element at the caret takes it instead: phone keyboards and input methods type there, its
// composition shows in the field, and what it commits (or what is left when it loses focus) is typed.
#pragma once

#include <optional>

#include <SDL.h>

#include "engine/input/InputSystem.h"

namespace engine::sdl {

class TextEntry {
 public:
  TextEntry();
  ~TextEntry();
  TextEntry(const TextEntry&) = delete;
  TextEntry& operator=(const TextEntry&) = delete;

  // Once a frame: starts, places or stops text entry for the focused field (`caret` in window points) and
  // hands the field what was typed since the last call.
  void Sync(InputSystem& input, std::optional<SDL_Rect> caret);

 private:
  bool active_ = false;
  std::optional<SDL_Rect> placed_;
};

}  // namespace engine::sdl
