#include "engine/sdl/GroupPicture.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// Over, for colour that is already multiplied by its alpha.
const SDL_BlendMode kPremultiplied =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

}  // namespace

GroupPicture::~GroupPicture() {
  if (target_) SDL_DestroyTexture(target_);
}

bool GroupPicture::Reserve(int width, int height) {
  if (target_ && width <= width_ && height <= height_) return true;
  if (target_) SDL_DestroyTexture(target_);
  width_ = std::max(width, width_);
  height_ = std::max(height, height_);
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (target_ && SDL_SetTextureBlendMode(target_, kPremultiplied) == 0) return true;
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  width_ = height_ = 0;
  return false;
}

SDL_Rect GroupPicture::Bounds(const DrawList& list, size_t from, size_t to, const SDL_Rect& view) {
  float x0 = static_cast<float>(view.x + view.w), y0 = static_cast<float>(view.y + view.h);
  float x1 = static_cast<float>(view.x), y1 = static_cast<float>(view.y);
  for (size_t i = from; i < to; ++i) {
    const SDL_FRect b = list.Bounds(i);
    x0 = std::min(x0, b.x);
    y0 = std::min(y0, b.y);
    x1 = std::max(x1, b.x + b.w);
    y1 = std::max(y1, b.y + b.h);
  }
  const int left = static_cast<int>(std::floor(std::max(x0, static_cast<float>(view.x))));
  const int top = static_cast<int>(std::floor(std::max(y0, static_cast<float>(view.y))));
  const int right = static_cast<int>(std::ceil(std::min(x1, static_cast<float>(view.x + view.w))));
  const int bottom = static_cast<int>(std::ceil(std::min(y1, static_cast<float>(view.y + view.h))));
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool GroupPicture::Make(const DrawList& list, size_t from, size_t to, const SDL_Rect& box, float resolution,
                        const SDL_Rect& view, Batcher& batch) {
  if (!SDL_RenderTargetSupported(renderer_) || SDL_GetRenderTarget(renderer_) != nullptr) return false;
  source_ = {0, 0, 0, 0};
  if (box.w <= 0 || box.h <= 0) return true;
  const float x0 = static_cast<float>(box.x), y0 = static_cast<float>(box.y);
  const int w = static_cast<int>(std::ceil(box.w * resolution));
  const int h = static_cast<int>(std::ceil(box.h * resolution));
  // One spare row and column stay clear, so the filtered edge of the picture blends into nothing. The texture
  // grows in whole tiles of software GL, never past the view, so a swelling group seldom makes a new one.
  auto tiles = [](int pixels, int most) { return std::min(most, (pixels + 63) / 64 * 64); };
  if (!Reserve(tiles(w + 2, view.w + 2), tiles(h + 2, view.h + 2))) return false;

  batch.Flush();
  if (SDL_SetRenderTarget(renderer_, target_) != 0) return false;
  // Clearing the whole picture is cheaper than painting the part in use: software GL clears whole tiles.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  const SDL_Rect inside{0, 0, w + 1, h + 1};
  SDL_RenderSetClipRect(renderer_, &inside);
  batch.SetCountedArea({0, 0, static_cast<float>(inside.w), static_cast<float>(inside.h)});
  batch.CountPixels(static_cast<double>(width_) * height_);  // the clear
  batch.CountDraw();
  for (size_t i = from; i < to; ++i) {
    const DrawList::Item& item = list.items[i];
    scaled_.assign(list.vertices.begin() + static_cast<long>(item.firstVertex),
                   list.vertices.begin() + static_cast<long>(item.firstVertex + item.vertexCount));
    for (SDL_Vertex& v : scaled_) v.position = {(v.position.x - x0) * resolution, (v.position.y - y0) * resolution};
    batch.Add(item.texture, item.blend, scaled_.data(), static_cast<int>(scaled_.size()),
              list.indices.data() + item.firstIndex, static_cast<int>(item.indexCount));
  }
  batch.Flush();
  SDL_SetRenderTarget(renderer_, nullptr);  // brings back the window's viewport and clip
  batch.SetCountedArea(
      {static_cast<float>(view.x), static_cast<float>(view.y), static_cast<float>(view.w), static_cast<float>(view.h)});
  source_ = {0, 0, w, h};
  onView_ = {x0, y0, w / resolution, h / resolution};
  return true;
}

void GroupPicture::Lay(const SDL_Rect& view, Batcher& batch) {
  if (source_.w <= 0 || source_.h <= 0) return;
  batch.Flush();
  SDL_RenderCopyF(renderer_, target_, &source_, &onView_);
  const float cw = std::min(onView_.x + onView_.w, static_cast<float>(view.x + view.w)) - onView_.x;
  const float ch = std::min(onView_.y + onView_.h, static_cast<float>(view.y + view.h)) - onView_.y;
  batch.CountPixels(static_cast<double>(std::max(0.0f, cw)) * std::max(0.0f, ch));
  batch.CountDraw();
}

}  // namespace engine::sdl
