// Collects triangles that share a texture and blend mode and hands them to SDL in one call: software GL pays
// for every draw call, so a field of cells or a burst of particles draws as one.
#pragma once

#include <vector>

#include <SDL.h>

namespace engine::sdl {

class Batcher {
 public:
  explicit Batcher(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Adds triangles (indices into `vertices`); a null texture draws plain colour.
  void Add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count, const int* indices,
           int indexCount);
  // Draws what has been collected.
  void Flush();

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine::sdl
