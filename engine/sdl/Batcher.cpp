/*
 * Gathers triangles into shared vertex and index arrays and draws each run with one SDL call. A
 * DrawList keeps items apart so they can be darkened, measured or replayed; Batcher merges
 * neighbours with the same texture and blend mode, and its public Add calls go through Collect,
 * which flushes when either changes. Triangles still held are drawn only by Flush, so it has to
 * come before a change of clip rectangle or target and at the end of the drawing.
 */
#include "engine/sdl/Batcher.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::sdl {

void DrawList::Clear() {
  items.clear();
  vertices.clear();
  indices.clear();
}

void DrawList::Add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* v, int count, const int* i,
                   int indexCount) {
  if (count <= 0 || indexCount <= 0) return;
  auto [vertex, index] = Append(texture, blend, count, indexCount);
  std::copy(v, v + count, vertex);
  std::copy(i, i + indexCount, index);
}

std::pair<SDL_Vertex*, int*> DrawList::Append(SDL_Texture* texture, SDL_BlendMode blend, int count, int indexCount) {
  // The offsets are the sizes before growing: after an item of 4 vertices the next one starts at
  // 4. The returned pointers last until the next append, which may move the arrays.
  items.push_back(
      {texture, blend, vertices.size(), static_cast<size_t>(count), indices.size(), static_cast<size_t>(indexCount)});
  vertices.resize(vertices.size() + static_cast<size_t>(count));
  indices.resize(indices.size() + static_cast<size_t>(indexCount));
  return {vertices.data() + items.back().firstVertex, indices.data() + items.back().firstIndex};
}

void DrawList::Darken(size_t from, size_t to, float factor) {
  // The product has to stay within 0 to 255: 200 at factor 0.5 gives 100, but at 1.5 it would be
  // 300 and wrap to 44.
  auto scale = [factor](Uint8& c) { c = static_cast<Uint8>(std::lround(c * factor)); };
  for (size_t i = from; i < to && i < items.size(); ++i)
    for (size_t k = 0; k < items[i].vertexCount; ++k) {
      SDL_Color& c = vertices[items[i].firstVertex + k].color;
      scale(c.r);
      scale(c.g);
      scale(c.b);
    }
}

SDL_FRect DrawList::Bounds(size_t item) const {
  const Item& it = items[item];
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (size_t k = 0; k < it.vertexCount; ++k) {
    const SDL_FPoint p = vertices[it.firstVertex + k].position;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Cuts the triangle down to the rectangle one edge at a time (at most seven corners remain), then takes its area;
// a triangle inside the rectangle, as most are, needs no cutting.
double ClippedArea(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const SDL_FRect& clip) {
  const float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.w, y1 = clip.y + clip.h;
  auto in = [&](SDL_FPoint p) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; };
  if (in(a) && in(b) && in(c))
    return std::abs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                    (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y)) /
           2;
  std::array<SDL_FPoint, 8> poly{a, b, c}, next{};
  size_t n = 3;
  for (int edge = 0; edge < 4 && n > 0; ++edge) {
    // How far inside the edge a point lies.
    auto inside = [edge, x0, y0, x1, y1](SDL_FPoint p) {
      return edge == 0 ? p.x - x0 : edge == 1 ? x1 - p.x : edge == 2 ? p.y - y0 : y1 - p.y;
    };
    // Walks the sides p to q: a corner inside the edge is kept, and a side that crosses the edge
    // adds the crossing point. Each pass reads poly and writes next, so corners not yet visited
    // are not overwritten.
    size_t m = 0;
    for (size_t i = 0; i < n; ++i) {
      const SDL_FPoint p = poly[i], q = poly[(i + 1) % n];
      const float dp = inside(p), dq = inside(q);
      if (dp >= 0) next[m++] = p;
      if ((dp >= 0) != (dq >= 0)) {
        // The signs differ here, so the divisor is never zero. From x = -2 to x = 6 against a left
        // edge at 0, dp is -2 and dq is 6, so t is 0.25 and the new corner lands on x = 0.
        const float t = dp / (dp - dq);
        next[m++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
      }
    }
    poly = next;
    n = m;
  }
  double area = 0;
  // The shoelace sum gives twice the signed area; its sign depends on the winding, hence the
  // absolute value below.
  for (size_t i = 0; i < n; ++i) {
    const SDL_FPoint p = poly[i], q = poly[(i + 1) % n];
    area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return std::abs(area) / 2;
}

void Batcher::Add(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count, const int* indices,
                  int indexCount) {
  if (count <= 0 || indexCount <= 0) return;
  Collect(texture, blend, vertices, count, indices, indexCount);
  for (int i = 0; i + 2 < indexCount; i += 3)
    pixels_ += ClippedArea(vertices[indices[i]].position, vertices[indices[i + 1]].position,
                           vertices[indices[i + 2]].position, counted_);
}

void Batcher::Collect(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count,
                      const int* indices, int indexCount) {
  // Has to come before texture_ and blend_ change, because Flush draws the held triangles with
  // those two fields.
  if (!vertices_.empty() && (texture != texture_ || blend != blend_)) Flush();
  texture_ = texture;
  blend_ = blend;
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  const size_t at = indices_.size();
  indices_.resize(at + static_cast<size_t>(indexCount));
  // Indices arrive relative to their own vertices: with 4 vertices already held, index 2 becomes
  // 6.
  for (int i = 0; i < indexCount; ++i) indices_[at + static_cast<size_t>(i)] = base + indices[i];
}

void Batcher::Add(const DrawList& list, size_t item) {
  const DrawList::Item& it = list.items[item];
  Add(it.texture, it.blend, list.vertices.data() + it.firstVertex, static_cast<int>(it.vertexCount),
      list.indices.data() + it.firstIndex, static_cast<int>(it.indexCount));
}

void Batcher::Add(const DrawList& list, size_t item, double pixels) {
  const DrawList::Item& it = list.items[item];
  // Collect does not check for empty input itself; an item without triangles would end the current
  // run for nothing.
  if (it.vertexCount == 0 || it.indexCount == 0) return;
  Collect(it.texture, it.blend, list.vertices.data() + it.firstVertex, static_cast<int>(it.vertexCount),
          list.indices.data() + it.firstIndex, static_cast<int>(it.indexCount));
  pixels_ += pixels;
}

void Batcher::Flush() {
  if (vertices_.empty()) return;
  // SDL takes the blend mode from the texture when there is one, and from the renderer's draw
  // state for plain colour.
  if (texture_)
    SDL_SetTextureBlendMode(texture_, blend_);
  else
    SDL_SetRenderDrawBlendMode(renderer_, blend_);
  ++draws_;
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine::sdl
