// Draws a run of recorded items into a picture of their own at a fraction of the view's resolution, then lays
// the picture over the current target as one polygon, the outline around the items. The picture holds premultiplied
// colour, so laying it over gives what drawing the items straight gives, only at the lower resolution. A frame makes
// its pictures before it draws anything into the window: under software GL every switch of target flushes the drawing
// so far, and the window's drawing then stays in one piece.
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
  // Lays the picture last made where its items are (inside their box, so inside the view).
  void Lay(Batcher& batch);

 private:
  bool Reserve(int width, int height);
  // The convex outline of items [from, to) inside `box`, clockwise or not, in view pixels.
  void Outline(const DrawList& list, size_t from, size_t to, const SDL_Rect& box);

  SDL_Renderer* renderer_;
  SDL_Texture* target_ = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<SDL_Vertex> scaled_;
  std::vector<SDL_FPoint> outline_;  // where the last picture is laid, in view pixels
  std::vector<SDL_Vertex> fan_;
  std::vector<int> fanIndices_;
  float resolution_ = 1;
  SDL_Rect source_{0, 0, 0, 0};   // what the last picture holds
  SDL_FRect onView_{0, 0, 0, 0};  // where it goes
};

}  // namespace engine::sdl
