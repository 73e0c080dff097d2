// Collects triangles that share a texture and blend mode and hands them to SDL in one call: software GL pays
// for every draw call, so a field of cells or a burst of particles draws as one. Also counts the pixels every
// draw covers inside the clip rectangle, since software GL pays for those too.
#pragma once

#include <utility>
#include <vector>

#include <SDL.h>

namespace engine::sdl {

// Triangles recorded for drawing later, one item per sprite, image or label, in draw order.
struct DrawList {
  struct Item {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    size_t firstVertex, vertexCount, firstIndex, indexCount;
  };
  std::vector<Item> items;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;  // relative to the item's first vertex

  void Clear();
  // Appends one item; a null texture draws plain colour.
  void Add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count, const int* indices,
           int indexCount);
  // Appends one item of `count` vertices and `indexCount` indices (both above 0) for the caller to fill in
  // before the next append.
  std::pair<SDL_Vertex*, int*> Append(SDL_Texture* texture, SDL_BlendMode blend, int count, int indexCount);
  // Multiplies the colour (not the alpha) of items [from, to) by `factor`.
  void Darken(size_t from, size_t to, float factor);
  // The smallest rectangle around an item's vertices.
  SDL_FRect Bounds(size_t item) const;
};

// The area of a triangle that lies inside a rectangle.
double ClippedArea(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const SDL_FRect& clip);

class Batcher {
 public:
  explicit Batcher(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Adds triangles (indices into `vertices`); a null texture draws plain colour.
  void Add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count, const int* indices,
           int indexCount);
  void Add(const DrawList& list, size_t item);
  // The same, with the pixels it covers inside the counted area already known.
  void Add(const DrawList& list, size_t item, double pixels);
  // Draws what has been collected.
  void Flush();

  // Where draws land, for the pixel count (the renderer's clip rectangle).
  void SetCountedArea(const SDL_FRect& area) { counted_ = area; }
  // Pixels covered since the last reset, and the pixels of a draw the renderer makes itself (a clear, a copy).
  double pixels() const { return pixels_; }
  void CountPixels(double pixels) { pixels_ += pixels; }
  // Draw calls since the last reset.
  int draws() const { return draws_; }
  void CountDraw() { ++draws_; }
  void ResetCounts() {
    pixels_ = 0;
    draws_ = 0;
  }

 private:
  // Adds the triangles to the run, drawing the run so far first when the texture or blend mode changes.
  void Collect(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count, const int* indices,
               int indexCount);

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_FRect counted_{0, 0, 0, 0};
  double pixels_ = 0;
  int draws_ = 0;
};

}  // namespace engine::sdl
