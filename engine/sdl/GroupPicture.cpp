/*
 * Renders a run of draw-list items into an offscreen texture at reduced scale, then draws that
 * texture over the view as a triangle fan cut to the items' convex hull. The box from Bounds goes
 * to Make, which grows the texture if needed, draws the shifted and scaled vertices and records
 * the scale, the placement and the outline. Lay works from that record, so it shows the latest
 * Make only and has to run before the next one replaces it. The batcher is flushed around each
 * change of target and before direct drawing, which keeps the drawing in order.
 */
#include "engine/sdl/GroupPicture.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// Over, for colour that is already multiplied by its alpha.
const SDL_BlendMode kPremultiplied =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

// The part of the polygon on the inner side of the line where `side(p)` is 0 (Sutherland-Hodgman, one edge).
template <class Side>
void KeepInside(std::vector<SDL_FPoint>& polygon, std::vector<SDL_FPoint>& spare, Side side) {
  // An empty polygon stays empty: the loop does not run, so the modulo by its size is never
  // reached.
  spare.clear();
  for (size_t i = 0; i < polygon.size(); ++i) {
    const SDL_FPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const float sa = side(a), sb = side(b);
    if (sa >= 0) spare.push_back(a);
    if ((sa >= 0) != (sb >= 0)) {
      // The two ends lie on different sides, so the divisor cannot be zero. With sa = 2 and sb =
      // -6, t is 2 / 8 = 0.25, a quarter of the way from a to b.
      const float t = sa / (sa - sb);
      spare.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  polygon.swap(spare);
}

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area.
// Dropping the sign makes the winding irrelevant; a 4 by 3 rectangle sums to 24 or -24 and gives
// 12 either way.
double Area(const std::vector<SDL_FPoint>& polygon) {
  double twice = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const SDL_FPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return std::abs(twice) / 2;
}

}  // namespace

GroupPicture::~GroupPicture() {
  if (target_) SDL_DestroyTexture(target_);
}

bool GroupPicture::Reserve(int width, int height) {
  if (target_ && width <= width_ && height <= height_) return true;
  if (target_) SDL_DestroyTexture(target_);
  // Each side only grows, so wide and tall groups in turn do not keep replacing the texture: 640
  // by 128 followed by a request for 256 by 320 makes 640 by 320.
  width_ = std::max(width, width_);
  height_ = std::max(height, height_);
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (target_ && SDL_SetTextureBlendMode(target_, kPremultiplied) == 0) return true;
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  // Zero sizes go with the null texture, so the next call starts afresh from the size it asks for.
  width_ = height_ = 0;
  return false;
}

SDL_Rect GroupPicture::Bounds(const DrawList& list, size_t from, size_t to, const SDL_Rect& view) {
  // The box starts inside out, its near edges at the view's far side and the reverse. An empty
  // range therefore ends with a negative width and height, which the return clamps to 0.
  float x0 = static_cast<float>(view.x + view.w), y0 = static_cast<float>(view.y + view.h);
  float x1 = static_cast<float>(view.x), y1 = static_cast<float>(view.y);
  for (size_t i = from; i < to; ++i) {
    const SDL_FRect b = list.Bounds(i);
    x0 = std::min(x0, b.x);
    y0 = std::min(y0, b.y);
    x1 = std::max(x1, b.x + b.w);
    y1 = std::max(y1, b.y + b.h);
  }
  // Edges are cut to the view and rounded outwards so that partly covered pixels count: 10.3 to
  // 20.2 becomes 10 to 21.
  const int left = static_cast<int>(std::floor(std::max(x0, static_cast<float>(view.x))));
  const int top = static_cast<int>(std::floor(std::max(y0, static_cast<float>(view.y))));
  const int right = static_cast<int>(std::ceil(std::min(x1, static_cast<float>(view.x + view.w))));
  const int bottom = static_cast<int>(std::ceil(std::min(y1, static_cast<float>(view.y + view.h))));
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void GroupPicture::Outline(const DrawList& list, size_t from, size_t to, const SDL_Rect& box) {
  std::vector<SDL_FPoint> points;
  for (size_t i = from; i < to; ++i) {
    const DrawList::Item& item = list.items[i];
    for (size_t k = 0; k < item.vertexCount; ++k) points.push_back(list.vertices[item.firstVertex + k].position);
  }
  // The hull below relies on this order, by x and then by y.
  std::sort(points.begin(), points.end(),
            [](SDL_FPoint a, SDL_FPoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Andrew's monotone chain: the lower and the upper hull.
  auto cross = [](SDL_FPoint o, SDL_FPoint a, SDL_FPoint b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // With fewer than three points the outline stays empty, and Lay then draws nothing.
  outline_.clear();
  if (points.size() >= 3) {
    std::vector<SDL_FPoint> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
      hull[k++] = points[i];
    }
    // The upper hull runs back from the last point but one. The bound `lower` keeps its pops from
    // eating into the finished lower hull.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
      while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
      hull[k++] = points[i];
    }
    // The chain ends on the point it began with, so the repeat is dropped.
    hull.resize(k - 1);
    outline_ = std::move(hull);
  }
  const float left = static_cast<float>(box.x), top = static_cast<float>(box.y);
  const float right = left + static_cast<float>(box.w), bottom = top + static_cast<float>(box.h);
  std::vector<SDL_FPoint> spare;
  // Items may reach past the view while the picture holds only the box, so the hull is cut at the
  // box's four sides in turn.
  KeepInside(outline_, spare, [left](SDL_FPoint p) { return p.x - left; });
  KeepInside(outline_, spare, [right](SDL_FPoint p) { return right - p.x; });
  KeepInside(outline_, spare, [top](SDL_FPoint p) { return p.y - top; });
  KeepInside(outline_, spare, [bottom](SDL_FPoint p) { return bottom - p.y; });
}

bool GroupPicture::Make(const DrawList& list, size_t from, size_t to, const SDL_Rect& box, float resolution,
                        const SDL_Rect& view, Batcher& batch) {
  // The window must be the current target, because the end of this method restores the window and
  // not whatever was set before.
  if (!SDL_RenderTargetSupported(renderer_) || SDL_GetRenderTarget(renderer_) != nullptr) return false;
  // Lay skips an empty source, so an empty box counts as success and a failure further down leaves
  // nothing to lay.
  source_ = {0, 0, 0, 0};
  if (box.w <= 0 || box.h <= 0) return true;
  const float x0 = static_cast<float>(box.x), y0 = static_cast<float>(box.y);
  // Rounding up keeps the last partial pixel: a box 101 wide at resolution 0.5 needs 51.
  const int w = static_cast<int>(std::ceil(box.w * resolution));
  const int h = static_cast<int>(std::ceil(box.h * resolution));
  // One spare row and column stay clear, so the filtered edge of the picture blends into nothing. The texture
  // grows in whole tiles of software GL, never past the view, so a swelling group seldom makes a new one.
  auto tiles = [](int pixels, int most) { return std::min(most, (pixels + 63) / 64 * 64); };
  // A width of 100 asks for 102 and gets 128. In a view 1000 wide, a full width at resolution 1
  // asks for 1002, and the limit holds it there instead of at 1024.
  if (!Reserve(tiles(w + 2, view.w + 2), tiles(h + 2, view.h + 2))) return false;

  // What is batched so far belongs to the window and has to be drawn before the target changes.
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
    // With the box at x 100 and resolution 0.5, a vertex at 140 lands on 20.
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
  resolution_ = resolution;
  Outline(list, from, to, box);
  return true;
}

// Laying only the outline around the items leaves out the corners of their box, where the picture is clear.
void GroupPicture::Lay(Batcher& batch) {
  if (source_.w <= 0 || source_.h <= 0 || outline_.size() < 3) return;
  batch.Flush();
  fan_.clear();
  fanIndices_.clear();
  // Texture coordinates are fractions of the whole texture, not of the part in use: at resolution
  // 0.5 in a texture 128 wide, a point 40 pixels into the box gets u = 20 / 128, about 0.16.
  const float toU = resolution_ / static_cast<float>(width_), toV = resolution_ / static_cast<float>(height_);
  for (const SDL_FPoint p : outline_) {
    const float u = std::clamp((p.x - onView_.x) * toU, 0.0f, 1.0f),
                v = std::clamp((p.y - onView_.y) * toV, 0.0f, 1.0f);
    fan_.push_back({p, {255, 255, 255, 255}, {u, v}});
  }
  // A convex outline can be fanned from its first corner; four corners give the triangles 0 1 2
  // and 0 2 3.
  for (int i = 1; i + 1 < static_cast<int>(fan_.size()); ++i) fanIndices_.insert(fanIndices_.end(), {0, i, i + 1});
  SDL_RenderGeometry(renderer_, target_, fan_.data(), static_cast<int>(fan_.size()), fanIndices_.data(),
                     static_cast<int>(fanIndices_.size()));
  batch.CountPixels(Area(outline_));
  batch.CountDraw();
}

}  // namespace engine::sdl
