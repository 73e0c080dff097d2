// Draws a run of recorded items into a picture of their own at a fraction of the view's resolution, then lays
// the picture over the current target as one quad. The picture holds premultiplied colour, so laying it over
// gives what drawing the items straight gives, only at the lower resolution. A frame makes its pictures before it
// draws anything into the window: under software GL every switch of target flushes the drawing so far, and the
// window's drawing then stays in one piece.
#pragma once

#include <SDL.h>

#include "engine/sdl/Batcher.h"

namespace engine::sdl {

class GroupPicture {
 public:
  explicit GroupPicture(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~GroupPicture();
  GroupPicture(const GroupPicture&) = delete;
  GroupPicture& operator=(const GroupPicture&) = delete;

  // What items [from, to) of `list` cover of the view, on whole pixels; empty when nothing.
  static SDL_Rect Bounds(const DrawList& list, size_t from, size_t to, const SDL_Rect& view);
  // Draws items [from, to) of `list`, which cover `box`, at `resolution` (0 to 1) of the view `view` into the
  // picture, while the window is the target. False (nothing made) when the renderer cannot draw into textures or
  // blend premultiplied colour.
  bool Make(const DrawList& list, size_t from, size_t to, const SDL_Rect& box, float resolution, const SDL_Rect& view,
            Batcher& batch);
  // Lays the picture last made over the box it stands for, inside `view`, the window's clip rectangle.
  void Lay(const SDL_Rect& view, Batcher& batch);

 private:
  bool Reserve(int width, int height);

  SDL_Renderer* renderer_;
  SDL_Texture* target_ = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<SDL_Vertex> scaled_;
  SDL_Rect source_{0, 0, 0, 0};   // what the last picture holds
  SDL_FRect onView_{0, 0, 0, 0};  // where it goes
};

}  // namespace engine::sdl
