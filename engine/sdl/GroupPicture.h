// Draws a run of recorded items into a picture of their own at a fraction of the view's resolution, then lays
// the picture over the current target as one quad. The picture holds premultiplied colour, so laying it over
// gives what drawing the items straight gives, only at the lower resolution.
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
  // Draws items [from, to) of `list`, which cover `box`, at `resolution` (0 to 1) inside `view`, the window's clip
  // rectangle. False (nothing drawn) when the renderer cannot draw into textures or blend premultiplied colour.
  bool Draw(const DrawList& list, size_t from, size_t to, const SDL_Rect& box, float resolution, const SDL_Rect& view,
            Batcher& batch);

 private:
  bool Reserve(int width, int height);

  SDL_Renderer* renderer_;
  SDL_Texture* target_ = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<SDL_Vertex> scaled_;
};

}  // namespace engine::sdl
