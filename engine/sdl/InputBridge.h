// SDL events into the engine's input: mouse and the first touch drive the primary pointer in canvas
// coordinates; keyboard text and input-method composition go to the focused field. Text entry (TextEntry) runs
// only while a field has focus, placed at the caret.
#pragma once

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/TextEntry.h"

namespace engine::sdl {

class InputBridge {
 public:
  InputBridge(SDL_Window* window, SDL_Renderer* sdlRenderer, const Renderer& renderer);

  void Handle(const SDL_Event& event, InputSystem& input);
  void SyncTextInput(InputSystem& input);

 private:
  // Window points to drawable pixels to canvas coordinates.
  Vec2 FromWindow(float x, float y) const;
  Vec2 FromTouch(float normalizedX, float normalizedY) const;
  float PixelsPerPoint() const;

  SDL_Window* window_;
  SDL_Renderer* sdl_;
  const Renderer& renderer_;
  TextEntry textEntry_;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace engine::sdl
