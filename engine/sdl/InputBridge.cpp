/*
 * Translates SDL events into calls on the input system. Handle turns mouse and finger positions
 * into canvas coordinates through the renderer's mapping and queues them on one pointer, and it
 * passes text, composition and a few keys on to the input system. SyncTextInput goes the other
 * way, converting the caret's rectangle to window points for the text entry. The only state kept
 * between events is which finger currently acts as the pointer.
 */
#include "engine/sdl/InputBridge.h"

namespace engine::sdl {

InputBridge::InputBridge(SDL_Window* window, SDL_Renderer* sdlRenderer, const Renderer& renderer)
    : window_(window), sdl_(sdlRenderer), renderer_(renderer) {}

// A window 1280 points wide with 2560 pixels of output gives 2. The width's ratio serves both
// axes, and a window reporting no width gives 1.
float InputBridge::PixelsPerPoint() const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(sdl_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  return ww > 0 ? static_cast<float>(pw) / ww : 1.0f;
}

Vec2 InputBridge::FromWindow(float x, float y) const {
  const float k = PixelsPerPoint();
  return renderer_.mapping().ToCanvas({x * k, y * k});
}

// SDL reports touches as fractions of the window, so they scale straight to pixels: 0.5 of 2560 is
// 1280. PixelsPerPoint has no part in this.
Vec2 InputBridge::FromTouch(float nx, float ny) const {
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(sdl_, &pw, &ph);
  return renderer_.mapping().ToCanvas({nx * pw, ny * ph});
}

void InputBridge::Handle(const SDL_Event& e, InputSystem& input) {
  Pointer& pointer = input.pointer();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; SDL's mouse copies of them are ignored.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointer.Queue(e.type == SDL_MOUSEBUTTONDOWN ? Pointer::Kind::Press : Pointer::Kind::Release,
                    FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer.Queue(Pointer::Kind::Move, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
      if (fingerDown_) break;  // only the first finger is the pointer
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      pointer.Queue(Pointer::Kind::Press, FromTouch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_)
        pointer.Queue(Pointer::Kind::Move, FromTouch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      // Only the finger that pressed can release. If it lifts while a second one is still down,
      // that second one does not take over; the next new touch does.
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      pointer.Queue(Pointer::Kind::Release, FromTouch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_TEXTINPUT: input.TypeText(e.text.text); break;
    case SDL_TEXTEDITING: input.SetComposition(e.edit.text); break;
    case SDL_TEXTEDITING_EXT:
      // SDL allocates this text and leaves freeing it to the receiver, so the same event must not
      // be handled twice.
      input.SetComposition(e.editExt.text ? e.editExt.text : "");
      SDL_free(e.editExt.text);
      break;
    case SDL_KEYDOWN: {
      // Checked before the focus, so Escape works with no field and during composition. Repeats
      // are skipped, so holding the key queues a single back.
      if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) {
        input.QueueBack();
        break;
      }
      InputField* field = input.focused();
      if (!field || !field->composition.empty()) break;  // the input method has the keys while composing
      const SDL_Keycode key = e.key.keysym.sym;
      // Repeats are let through here, so holding Backspace goes on deleting.
      if (key == SDLK_BACKSPACE) input.Backspace();
      if (key == SDLK_RETURN || key == SDLK_KP_ENTER) input.SubmitFocused();
      break;
    }
    default: break;
  }
}

void InputBridge::SyncTextInput(InputSystem& input) {
  std::optional<SDL_Rect> at;
  if (input.focused()) {
    if (auto caret = renderer_.caretRect()) {
      const float k = PixelsPerPoint();
      // The inverse of FromWindow's scaling: at 2 pixels a point, a caret at pixel 300 sits at
      // point 150.
      at = SDL_Rect{static_cast<int>(caret->x / k), static_cast<int>(caret->y / k), 1, static_cast<int>(caret->h / k)};
    }
  }
  textEntry_.Sync(input, at);
}

}  // namespace engine::sdl
