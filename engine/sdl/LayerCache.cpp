/*
 * Keeps the items that hold still from frame to frame in one texture the size of the output, so
 * they need not be drawn again. Update compares each item's hash with the frames before, lets
 * Choose pick the still items that lie over nothing moving, and either reuses the texture or
 * redraws it. The flags it returns tell which items the texture holds, and Draw copies it to the
 * target. The hashes in cached_ describe the texture's content; kept_ and covered_ are worked out
 * anew by each Choose.
 */
#include "engine/sdl/LayerCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {
constexpr size_t kMinItems = 2;  // caching a single sprite saves nothing over drawing it
constexpr int kCell = 32;        // pixels: the grain at which items are known to lie under moving ones
constexpr double kRedrawGain = 0.125;  // screens more kept that are worth drawing the texture again
}

uint64_t HashBytes(const void* data, size_t size, uint64_t seed) {
  const auto* p = static_cast<const uint8_t*>(data);
  // Eight bytes a step: the world's vertices run to tens of kilobytes a frame.
  for (; size >= 8; size -= 8, p += 8) {
    // Copied out because the data need not be aligned for a 64-bit read.
    uint64_t word;
    std::memcpy(&word, p, 8);
    seed = (seed ^ word) * 1099511628211ull;
    // Multiplication carries changes only towards the high bits; the shift brings them back down.
    seed ^= seed >> 29;
  }
  for (; size > 0; --size, ++p) seed = (seed ^ *p) * 1099511628211ull;
  return seed;
}

LayerCache::LayerCache(SDL_Renderer* renderer) : renderer_(renderer) {}

LayerCache::~LayerCache() {
  if (target_) SDL_DestroyTexture(target_);
}

// Works on whole cells, so it may report a touch between items that merely share a cell, but does
// not miss a real overlap inside the view. A view 100 wide has 4 columns, and an item from 70 to
// 96 takes cells 2 and 3. Empty items and those outside the view touch and mark nothing.
bool LayerCache::Touches(const SDL_FRect& r, const SDL_Rect& view, bool mark) {
  const int columns = (view.w + kCell - 1) / kCell, rows = (view.h + kCell - 1) / kCell;
  const auto cell = [](float at, int origin, int count) {
    return std::clamp(static_cast<int>(std::floor((at - static_cast<float>(origin)) / kCell)), 0, count - 1);
  };
  if (columns <= 0 || rows <= 0 || r.w <= 0 || r.h <= 0 || r.x >= static_cast<float>(view.x + view.w) ||
      r.y >= static_cast<float>(view.y + view.h) || r.x + r.w <= static_cast<float>(view.x) ||
      r.y + r.h <= static_cast<float>(view.y))
    return false;
  const int x0 = cell(r.x, view.x, columns), x1 = cell(r.x + r.w, view.x, columns);
  const int y0 = cell(r.y, view.y, rows), y1 = cell(r.y + r.h, view.y, rows);
  bool touched = false;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x);
      touched = touched || covered_[at];
      if (mark) covered_[at] = true;
    }
  return touched;
}

// Overlapping items are each counted in full, so the sum can exceed the view's area.
double LayerCache::Area(const std::vector<Item>& items, const SDL_Rect& view) const {
  double area = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!kept_[i]) continue;
    const SDL_FRect& r = items[i].bounds;
    const float w =
        std::min(r.x + r.w, static_cast<float>(view.x + view.w)) - std::max(r.x, static_cast<float>(view.x));
    const float h =
        std::min(r.y + r.h, static_cast<float>(view.y + view.h)) - std::max(r.y, static_cast<float>(view.y));
    if (w > 0 && h > 0) area += static_cast<double>(w) * h;
  }
  return area;
}

void LayerCache::Choose(const std::vector<Item>& items, const SDL_Rect& view,
                        const std::function<bool(size_t)>& keepable) {
  kept_.assign(items.size(), false);
  covered_.assign(
      static_cast<size_t>(std::max(0, (view.w + kCell - 1) / kCell) * std::max(0, (view.h + kCell - 1) / kCell)),
      false);
  // Items are visited in list order. One that is not kept marks its cells, and a still item above
  // it is then refused too, since the texture lies beneath everything drawn afresh. The refused
  // item marks its own cells in turn, so the effect passes upwards.
  for (size_t i = 0; i < items.size(); ++i) {
    if (keepable(i) && !Touches(items[i].bounds, view, false))
      kept_[i] = true;
    else
      Touches(items[i].bounds, view, true);
  }
}

const std::vector<bool>& LayerCache::Update(const std::vector<Item>& items, uint64_t context, SDL_Color background,
                                            const SDL_Rect& view, const std::function<void(size_t, size_t)>& draw) {
  std::vector<bool> still(items.size()), stillTwice(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    // Items are matched by position, so an insertion makes those after it look changed unless
    // their hashes agree. An item seen with hash 7 in three frames running is still twice in the
    // third.
    still[i] = i < previous_.size() && items[i].hash == previous_[i];
    stillTwice[i] = still[i] && i < stillBefore_.size() && stillBefore_[i];
  }
  stillBefore_ = std::move(still);
  previous_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) previous_[i] = items[i].hash;

  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (context != context_ || w != width_ || h != height_) cached_.clear();
  context_ = context;

  // What could be kept now; the texture as it is serves while its items are all there as they were and still lie
  // under nothing moving, unless drawing it again would keep much more (a small thing that holds still now and
  // then does not make it be drawn again).
  Choose(items, view, [&](size_t i) { return stillTwice[i]; });
  // The second Choose below overwrites kept_, and this choice is needed if the texture must be
  // redrawn.
  std::vector<bool> stillNow = kept_;
  const auto keptCount = static_cast<size_t>(std::count(kept_.begin(), kept_.end(), true));
  const double keptArea = Area(items, view);
  // In a view of 1280 by 720 the new choice has to cover at least 115200 pixels more before a
  // usable texture is given up.
  if (!cached_.empty() && keptArea < cachedArea_ + kRedrawGain * view.w * view.h) {
    std::vector<bool> inTexture(items.size());
    bool there = true;
    for (const auto& [index, hash] : cached_) {
      there = there && index < items.size() && items[index].hash == hash;
      if (!there) break;
      inTexture[index] = true;
    }
    if (there) {
      // Here even a still item counts as covering when it is not in the texture, because it will
      // be drawn on top. One covered item among the cached ones rules the texture out.
      Choose(items, view, [&](size_t i) { return inTexture[i]; });
      if (std::all_of(cached_.begin(), cached_.end(), [this](const auto& c) { return kept_[c.first]; })) return kept_;
    }
  }
  // Cleared ahead of the early returns, so after any of them the next frame does not take the old
  // texture for current.
  cached_.clear();
  kept_ = std::move(stillNow);
  if (keptCount < kMinItems || !SDL_RenderTargetSupported(renderer_) || w <= 0 || h <= 0) {
    // With no flag set, no item is counted as being in the texture.
    kept_.assign(items.size(), false);
    return kept_;
  }

  if (!target_ || w != width_ || h != height_) {
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    width_ = w;
    height_ = h;
    if (target_) SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);  // copied pixel for pixel
  }
  if (!target_ || SDL_SetRenderTarget(renderer_, target_) != 0) {
    kept_.assign(items.size(), false);
    return kept_;
  }
  // Opaque, because Draw copies without blending.
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderClear(renderer_);
  for (size_t i = 0; i < items.size();) {
    if (!kept_[i]) {
      ++i;
      continue;
    }
    // Neighbouring kept items go out as one run: flags 1 1 0 1 give the ranges [0, 2) and [3, 4).
    size_t end = i;
    while (end < items.size() && kept_[end]) ++end;
    draw(i, end);
    i = end;
  }
  SDL_SetRenderTarget(renderer_, nullptr);  // brings back the window's viewport and clip
  for (size_t i = 0; i < items.size(); ++i)
    if (kept_[i]) cached_.emplace_back(i, items[i].hash);
  cachedArea_ = keptArea;
  return kept_;
}

// Replaces what is under the view, so it has to come before the items drawn afresh, and only after
// an Update that kept something. A light of 255 leaves the colours as they are, and lower values
// darken them.
void LayerCache::Draw(const SDL_Rect& view, Uint8 light) {
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(target_, light, light, light);
  SDL_RenderCopy(renderer_, target_, &view, &view);
}

}  // namespace engine::sdl
