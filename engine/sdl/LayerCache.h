// Keeps the still bottom of the world in a texture: the leading sprites (in draw order) that have not changed
// for two frames are drawn into it once, and each frame then costs one copy for them. Software GL pays per
// pixel, so a still sky, star field and board over which only a few things move get much cheaper.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <SDL.h>

namespace engine::sdl {

class LayerCache {
 public:
  explicit LayerCache(SDL_Renderer* renderer);
  ~LayerCache();
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  // Takes this frame's items (a hash per sprite, in draw order) and returns how many leading items the cache
  // stands for (0: none). When the still part has changed it redraws the cache: `draw(from, to)` must draw those
  // items into the current target. `context` covers whatever else the picture depends on.
  size_t Update(const std::vector<uint64_t>& items, uint64_t context, SDL_Color background,
                const std::function<void(size_t from, size_t to)>& draw);
  // Copies the cached picture into the view, its colour scaled by `light` (255: as drawn).
  void Draw(const SDL_Rect& view, Uint8 light);

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* target_ = nullptr;
  int width_ = 0, height_ = 0;
  uint64_t context_ = 0;
  std::vector<uint64_t> cached_;    // the items in the texture
  std::vector<uint64_t> previous_;  // last frame's items
  size_t stillBefore_ = 0;          // how many leading items last frame shared with the one before
};

// A 64-bit hash of bytes (FNV-1a over words), for item hashes.
uint64_t HashBytes(const void* data, size_t size, uint64_t seed = 14695981039346656037ull);

}  // namespace engine::sdl
