#include "engine/sdl/Batcher.h"

namespace engine::sdl {

void Batcher::Add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count, const int* indices,
                  int indexCount) {
  if (count <= 0 || indexCount <= 0) return;
  if (!vertices_.empty() && (texture != texture_ || blend != blend_)) Flush();
  texture_ = texture;
  blend_ = blend;
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void Batcher::Flush() {
  if (vertices_.empty()) return;
  if (texture_)
    SDL_SetTextureBlendMode(texture_, blend_);
  else
    SDL_SetRenderDrawBlendMode(renderer_, blend_);
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine::sdl
