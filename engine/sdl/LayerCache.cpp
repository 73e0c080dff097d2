/*
 * Decides how many leading items have stood still and keeps them painted in a window-sized
 * texture. Update compares this frame's hashes with the last frame's, reuses the texture while its
 * items still lead the list, and otherwise repaints it through the callback. Draw then copies it
 * and is meant for frames where Update returned more than 0; the caller draws the remaining items
 * on top.
 */
#include "engine/sdl/LayerCache.h"

#include <algorithm>
#include <cstring>

namespace engine::sdl {

namespace {
constexpr size_t kMinItems = 2;  // caching a single sprite saves nothing over drawing it
}

uint64_t HashBytes(const void* data, size_t size, uint64_t seed) {
  const auto* p = static_cast<const uint8_t*>(data);
  // Eight bytes a step: the world's vertices run to tens of kilobytes a frame.
  for (; size >= 8; size -= 8, p += 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    seed = (seed ^ word) * 1099511628211ull;
    // Multiplication carries changes only towards the high bits; this shift brings them back down.
    seed ^= seed >> 29;
  }
  for (; size > 0; --size, ++p) seed = (seed ^ *p) * 1099511628211ull;
  return seed;
}

LayerCache::LayerCache(SDL_Renderer* renderer) : renderer_(renderer) {}

LayerCache::~LayerCache() {
  if (target_) SDL_DestroyTexture(target_);
}

size_t LayerCache::Update(const std::vector<uint64_t>& items, uint64_t context, SDL_Color background,
                          const std::function<void(size_t, size_t)>& draw) {
  size_t still = 0;
  while (still < items.size() && still < previous_.size() && items[still] == previous_[still]) ++still;
  // Both of the last two comparisons must agree: 5 shared items last frame and 3 now give 3.
  const size_t stillTwice = std::min(still, stillBefore_);
  stillBefore_ = still;
  previous_ = items;

  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (context != context_ || w != width_ || h != height_) cached_.clear();
  context_ = context;
  // The cached run is reused as it is even when more items have become still: with 4 cached and 9
  // still, the answer stays 4. The size check comes first because std::equal reads that many
  // items.
  if (!cached_.empty() && cached_.size() <= items.size() && std::equal(cached_.begin(), cached_.end(), items.begin()))
    return cached_.size();
  cached_.clear();
  if (stillTwice < kMinItems || !SDL_RenderTargetSupported(renderer_) || w <= 0 || h <= 0) return 0;

  if (!target_ || w != width_ || h != height_) {
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    width_ = w;
    height_ = h;
    if (!target_) return 0;
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);  // copied pixel for pixel
  }
  if (SDL_SetRenderTarget(renderer_, target_) != 0) return 0;
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderClear(renderer_);
  draw(0, stillTwice);
  SDL_SetRenderTarget(renderer_, nullptr);  // brings back the window's viewport and clip
  // Recorded only after painting, so the early returns above leave the cache empty.
  cached_.assign(items.begin(), items.begin() + static_cast<long>(stillTwice));
  return cached_.size();
}

void LayerCache::Draw(const SDL_Rect& view, Uint8 light) {
  // The texture was cleared to an opaque background, so it replaces what is in the view. It has to
  // be drawn before whatever should appear over it.
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(target_, light, light, light);
  SDL_RenderCopy(renderer_, target_, &view, &view);
}

}  // namespace engine::sdl
