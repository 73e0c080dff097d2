// Keeps the still part of the world in a texture: the sprites (in draw order) that have not changed for two
// frames are drawn into it once, and each frame then costs one copy for them; what moves is drawn over the copy.
// A moving sprite below still ones stays out of the texture only while nothing kept lies over it, so a few
// twinkling stars under a still board leave the board in the texture. Software GL pays per pixel, so a still
// sky, star field and board over which only a few things move get much cheaper.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <SDL.h>

namespace engine::sdl {

class LayerCache {
 public:
  // One thing drawn: a sprite, or a group of them drawn together.
  struct Item {
    uint64_t hash;     // changes whenever its drawing does
    SDL_FRect bounds;  // drawable pixels
  };

  explicit LayerCache(SDL_Renderer* renderer);
  ~LayerCache();
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  // Takes this frame's items in draw order and returns, for each, whether the texture stands for it (none: the
  // texture is not used this frame). When what it should hold has changed it draws it again: `draw(from, to)`
  // must draw items [from, to) into the current target. `context` covers whatever else the picture depends on;
  // `view` is where the items show.
  const std::vector<bool>& Update(const std::vector<Item>& items, uint64_t context, SDL_Color background,
                                  const SDL_Rect& view, const std::function<void(size_t from, size_t to)>& draw);
  // Copies the cached picture into the view, its colour scaled by `light` (255: as drawn).
  void Draw(const SDL_Rect& view, Uint8 light);

 private:
  // Which items can be kept given which are `keepable`: those that lie under nothing left out before them.
  void Choose(const std::vector<Item>& items, const SDL_Rect& view, const std::function<bool(size_t)>& keepable);
  // The pixels of the view under the items Choose kept, overlaps counted as often as they are drawn.
  double Area(const std::vector<Item>& items, const SDL_Rect& view) const;
  // Marks or tests the coarse cells of the view that a rectangle touches.
  bool Touches(const SDL_FRect& r, const SDL_Rect& view, bool mark);

  SDL_Renderer* renderer_;
  SDL_Texture* target_ = nullptr;
  int width_ = 0, height_ = 0;
  uint64_t context_ = 0;
  std::vector<std::pair<size_t, uint64_t>> cached_;  // the items in the texture: index and hash
  double cachedArea_ = 0;                            // and their pixels
  std::vector<uint64_t> previous_;                   // last frame's items
  std::vector<bool> stillBefore_;                    // which of last frame's items were as the frame before
  std::vector<bool> kept_;                           // this frame's answer
  std::vector<bool> covered_;                        // the coarse cells under items left out so far
};

// A 64-bit hash of bytes (FNV-1a over words), for item hashes.
uint64_t HashBytes(const void* data, size_t size, uint64_t seed = 14695981039346656037ull);

}  // namespace engine::sdl
