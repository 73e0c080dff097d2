#include "engine/sdl/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/art/ArtLibrary.h"
#include "engine/ui/Widgets.h"

namespace engine::sdl {

namespace {

constexpr Color kNoticeText = Color::Hex(0xfff8e6);
constexpr Color kDefaultSky = Color::Hex(0x0b1030);  // behind scenes without a camera
constexpr float kNoticeSeconds = 2.6f;
constexpr float kPressedLight = 0.22f;  // how far a pressed control's art moves towards white
constexpr float kDisabledAlpha = 0.5f;

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Canvas points around a pivot, turned by the object's rotation, to drawable pixels.
struct UiTransform {
  Vec2 pivot;
  float cosA = 1, sinA = 0;
  const CanvasMapping* map;

  UiTransform(Vec2 p, float degrees, const CanvasMapping& m)
      : pivot(p), cosA(std::cos(degrees * kDegToRad)), sinA(std::sin(degrees * kDegToRad)), map(&m) {}
  Vec2 operator()(Vec2 c) const {
    const Vec2 d = c - pivot;
    return map->ToPixels(pivot + Vec2{d.x * cosA - d.y * sinA, d.x * sinA + d.y * cosA});
  }
};

// A grid of quads over a rectangle: 2x2 lines for plain art, 4x4 for nine-slice. Lines run left to right and
// top to bottom, in canvas units (y up) with texture coordinates (v down).
struct Grid {
  std::vector<float> xs, us, ys, vs;

  // Keeps the part of the grid at or below `cut` on one axis, interpolating the texture coordinate at the cut.
  static void Cut(std::vector<float>& pos, std::vector<float>& tex, float cut, bool keepLow) {
    float texAtCut = tex.front();
    for (size_t i = 0; i + 1 < pos.size(); ++i) {
      const float a = pos[i], b = pos[i + 1];
      if ((cut - a) * (cut - b) <= 0 && a != b) {
        texAtCut = tex[i] + (cut - a) / (b - a) * (tex[i + 1] - tex[i]);
        break;
      }
    }
    for (size_t i = 0; i < pos.size(); ++i)
      if (keepLow ? pos[i] > cut : pos[i] < cut) {
        pos[i] = cut;
        tex[i] = texAtCut;
      }
  }

  void Submit(Batcher& batch, SDL_Texture* texture, const UiTransform& xf, SDL_Color color) const {
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(xs.size() * ys.size());
    for (size_t j = 0; j < ys.size(); ++j)
      for (size_t i = 0; i < xs.size(); ++i) {
        const Vec2 p = xf({xs[i], ys[j]});
        vertices.push_back({{p.x, p.y}, color, {us[i], vs[j]}});
      }
    std::vector<int> indices;
    const int cols = static_cast<int>(xs.size());
    for (int j = 0; j + 1 < static_cast<int>(ys.size()); ++j)
      for (int i = 0; i + 1 < cols; ++i) {
        const int a = j * cols + i, b = a + 1, c = a + cols, d = c + 1;
        if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;
        indices.insert(indices.end(), {a, b, d, a, d, c});
      }
    batch.Add(texture, SDL_BLENDMODE_BLEND, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
              static_cast<int>(indices.size()));
  }
};

Grid MakeGrid(const Rect& r, const ArtTexture* art, Vec2 scale) {
  Grid g;
  const float border = art ? art->border : 0;
  if (border <= 0) {
    g.xs = {r.xMin, r.xMax};
    g.us = {0, 1};
    g.ys = {r.yMax, r.yMin};
    g.vs = {0, 1};
    return g;
  }
  const float bx = std::min(border / art->density * std::abs(scale.x), r.width() / 2);
  const float by = std::min(border / art->density * std::abs(scale.y), r.height() / 2);
  const float bu = border / art->width, bv = border / art->height;
  g.xs = {r.xMin, r.xMin + bx, r.xMax - bx, r.xMax};
  g.us = {0, bu, 1 - bu, 1};
  g.ys = {r.yMax, r.yMax - by, r.yMin + by, r.yMin};
  g.vs = {0, bv, 1 - bv, 1};
  return g;
}

// A clockwise sweep from the top of the rectangle, as a fan of triangles.
void SubmitRadial(Batcher& batch, SDL_Texture* texture, const Rect& rect, float amount, const UiTransform& xf,
                  SDL_Color color) {
  const Vec2 c = rect.Center();
  const float hw = rect.width() / 2, hh = rect.height() / 2;
  const int steps = std::max(1, static_cast<int>(std::ceil(amount * 64)));
  auto vertex = [&](Vec2 canvas) {
    const Vec2 p = xf(canvas);
    return SDL_Vertex{
        {p.x, p.y}, color, {(canvas.x - rect.xMin) / rect.width(), (rect.yMax - canvas.y) / rect.height()}};
  };
  std::vector<SDL_Vertex> vertices{vertex(c)};
  for (int i = 0; i <= steps; ++i) {
    const float angle = 90 * kDegToRad - amount * 2 * 3.14159265f * i / steps;
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float t =
        std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f, std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
    vertices.push_back(vertex({c.x + dx * t, c.y + dy * t}));
  }
  std::vector<int> indices;
  for (int i = 1; i <= steps; ++i) indices.insert(indices.end(), {0, i, i + 1});
  batch.Add(texture, SDL_BLENDMODE_BLEND, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
            static_cast<int>(indices.size()));
}

}  // namespace

Renderer::Renderer(Engine& engine, SDL_Renderer* renderer, Fonts& fonts, std::filesystem::path artDir)
    : engine_(engine),
      sdl_(renderer),
      fonts_(fonts),
      textures_(renderer, std::move(artDir)),
      text_(renderer, fonts),
      batch_(renderer),
      layer_(renderer) {
  engine_.AddSystem(this);
  engine_.SetScenePreparer(this);
  UpdateMapping();
}

Renderer::~Renderer() {
  engine_.RemoveSystem(this);
  engine_.SetScenePreparer(nullptr);
}

void Renderer::RunPhase(Phase phase) {
  if (phase == Phase::Render) Draw();
}

void Renderer::UpdateMapping() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  mapping_ = CanvasMapping(FitView(w, h));
}

void Renderer::Prepare(Object& object) {
  if (auto* sprite = object.GetComponent<SpriteRenderer>(); sprite && !sprite->sprite.empty())
    textures_.Get(sprite->sprite);
  if (auto* image = object.GetComponent<Image>(); image && !image->sprite.empty()) textures_.Get(image->sprite);
  if (auto* label = object.GetComponent<Label>()) RasterFor(*label, object.GetComponent<RectTransform>());
}

void Renderer::ShowNotice(std::string text, std::string font) {
  notice_ = Notice{std::move(text), std::move(font), engine_.time().unscaledTime, {}, nullptr};
}

// ---------------------------------------------------------------- frame

void Renderer::Draw() {
  fonts_.Trim();
  UpdateMapping();
  std::erase_if(labels_, [](const auto& entry) { return !entry.second.label; });
  caretRect_.reset();

  SDL_RenderSetClipRect(sdl_, nullptr);
  const PixelRect& v = mapping_.view();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(sdl_, &outW, &outH);
  Camera* camera = engine_.FindFirst<Camera>();
  const SDL_Color sky = ToSdl(camera ? camera->background : kDefaultSky);
  // Without bars the camera's background is the clear colour; with them the bars are black.
  const bool bars = v.x > 0 || v.y > 0 || v.width < outW || v.height < outH;
  SDL_SetRenderDrawColor(sdl_, bars ? 0 : sky.r, bars ? 0 : sky.g, bars ? 0 : sky.b, 255);
  SDL_RenderClear(sdl_);
  if (v.width <= 0 || v.height <= 0) return;
  const SDL_Rect clip{static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width),
                      static_cast<int>(v.height)};
  SDL_RenderSetClipRect(sdl_, &clip);

  // World sprites outside canvases, and the canvases, in hierarchy order.
  struct Sprite {
    const SpriteRenderer* sprite;
    int order;
  };
  std::vector<Sprite> sprites;
  std::vector<Object*> canvases;
  std::vector<Object*> stack;
  for (const Scene* scene : {&engine_.persistentScene(), engine_.activeScene()}) {
    if (!scene) continue;
    for (size_t i = scene->roots().size(); i-- > 0;) stack.push_back(scene->roots()[i].get());
    while (!stack.empty()) {
      Object* o = stack.back();
      stack.pop_back();
      if (!o->activeSelf() || o->destroyed()) continue;
      if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->enabled) {
        canvases.push_back(o);
        continue;
      }
      if (auto* s = o->GetComponent<SpriteRenderer>(); s && s->enabled) sprites.push_back({s, s->sortingOrder});
      for (size_t i = o->children().size(); i-- > 0;) stack.push_back(o->children()[i].get());
    }
  }
  std::stable_sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.order < b.order; });
  worldItems_.clear();
  worldVertices_.clear();
  worldIndices_.clear();
  if (camera)
    for (const Sprite& s : sprites) AppendSprite(*camera, *s.sprite);
  // The still bottom of the world comes from the layer cache, which holds the background too.
  std::vector<uint64_t> hashes;
  for (const WorldItem& item : worldItems_) hashes.push_back(Hash(item));
  const uint64_t context = HashBytes(&sky, sizeof sky, art::Art().revision());
  const size_t cached =
      layer_.Update(hashes, context, sky, [this](size_t from, size_t to) { DrawWorldItems(from, to); });
  if (cached > 0) {
    layer_.Draw(clip);
  } else if (bars && (!camera || sprites.empty() || !CoversView(*camera, *sprites.front().sprite))) {
    const SDL_FRect view{v.x, v.y, v.width, v.height};
    SDL_SetRenderDrawColor(sdl_, sky.r, sky.g, sky.b, 255);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(sdl_, &view);
  }
  DrawWorldItems(cached, worldItems_.size());
  std::stable_sort(canvases.begin(), canvases.end(), [](Object* a, Object* b) {
    return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
  });
  for (Object* canvas : canvases) DrawUi(*canvas, 1);
  DrawNotice();
  batch_.Flush();
  SDL_RenderSetClipRect(sdl_, nullptr);
}

// The sprite's corners in drawable pixels: top left, top right, bottom right, bottom left of its art.
std::optional<std::array<Vec2, 4>> Renderer::SpriteCorners(const Camera& camera, const SpriteRenderer& s) const {
  const Transform& t = s.transform();
  const Vec3 pos = t.position(), scale = t.lossyScale();
  const float hx = s.size.x * scale.x / 2 * (s.flipX ? -1 : 1), hy = s.size.y * scale.y / 2;
  if (hx == 0 || hy == 0) return std::nullopt;
  const float a = t.rotation() * kDegToRad, ca = std::cos(a), sa = std::sin(a);
  const float local[4][2] = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
  std::array<Vec2, 4> corners;
  for (int i = 0; i < 4; ++i) {
    const float x = local[i][0], y = local[i][1];
    corners[i] = mapping_.ToPixels(camera.WorldToCanvas({pos.x + x * ca - y * sa, pos.y + x * sa + y * ca, pos.z}));
  }
  return corners;
}

// An opaque, unturned sprite over the whole view hides the camera's background.
bool Renderer::CoversView(const Camera& camera, const SpriteRenderer& s) {
  const ArtTexture* art = s.sprite.empty() ? nullptr : textures_.Get(s.sprite);
  if (!art || !art->opaque || !art->tiles.empty() || s.color.a < 1 || s.transform().rotation() != 0) return false;
  const auto c = SpriteCorners(camera, s);
  if (!c) return false;
  const PixelRect& v = mapping_.view();
  const float x0 = std::min((*c)[0].x, (*c)[1].x), x1 = std::max((*c)[0].x, (*c)[1].x);
  const float y0 = std::min((*c)[0].y, (*c)[3].y), y1 = std::max((*c)[0].y, (*c)[3].y);
  return x0 <= v.x && y0 <= v.y && x1 >= v.x + v.width && y1 >= v.y + v.height;
}

void Renderer::AppendSprite(const Camera& camera, const SpriteRenderer& s) {
  if (s.sprite.empty() || s.color.a <= 0) return;
  const ArtTexture* art = textures_.Get(s.sprite);
  if (!art) return;
  const auto corners = SpriteCorners(camera, s);
  if (!corners) return;
  const Vec2 tl = (*corners)[0], tr = (*corners)[1], bl = (*corners)[3];
  const SDL_Color color = ToSdl(s.color);
  WorldItem item{art->texture,          art->opaque && s.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
                 worldVertices_.size(), 0,
                 worldIndices_.size(),  0};
  // Whole art, or only the tiles of sparse art; positions follow the quad's two edges.
  auto at = [&](float u, float v) {
    const Vec2 p = tl + (tr - tl) * u + (bl - tl) * v;
    return SDL_FPoint{p.x, p.y};
  };
  auto quad = [&](float u0, float v0, float u1, float v1) {
    const int base = static_cast<int>(worldVertices_.size() - item.firstVertex);
    worldVertices_.push_back({at(u0, v0), color, {u0, v0}});
    worldVertices_.push_back({at(u1, v0), color, {u1, v0}});
    worldVertices_.push_back({at(u1, v1), color, {u1, v1}});
    worldVertices_.push_back({at(u0, v1), color, {u0, v1}});
    worldIndices_.insert(worldIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  if (art->tiles.empty()) {
    quad(0, 0, 1, 1);
  } else {
    const float w = static_cast<float>(art->width), h = static_cast<float>(art->height);
    for (const SDL_Rect& tile : art->tiles) quad(tile.x / w, tile.y / h, (tile.x + tile.w) / w, (tile.y + tile.h) / h);
  }
  item.vertexCount = worldVertices_.size() - item.firstVertex;
  item.indexCount = worldIndices_.size() - item.firstIndex;
  worldItems_.push_back(item);
}

uint64_t Renderer::Hash(const WorldItem& item) const {
  uint64_t h = HashBytes(&item.texture, sizeof item.texture);
  h = HashBytes(&item.blend, sizeof item.blend, h);
  return HashBytes(worldVertices_.data() + item.firstVertex, item.vertexCount * sizeof(SDL_Vertex), h);
}

void Renderer::DrawWorldItems(size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    const WorldItem& item = worldItems_[i];
    batch_.Add(item.texture, item.blend, worldVertices_.data() + item.firstVertex, static_cast<int>(item.vertexCount),
               worldIndices_.data() + item.firstIndex, static_cast<int>(item.indexCount));
  }
  batch_.Flush();
}

void Renderer::DrawUi(Object& o, float alpha) {
  if (!o.activeSelf() || o.destroyed()) return;
  if (auto* group = o.GetComponent<CanvasGroup>(); group && group->enabled) alpha *= group->alpha;
  bool pressed = false;
  if (auto* button = o.GetComponent<Button>(); button && button->enabled) {
    if (!button->IsInteractable()) alpha *= kDisabledAlpha;
    pressed = button->pressed && button->IsInteractable();
  }
  if (alpha > 0) {
    auto* rect = o.GetComponent<RectTransform>();
    if (auto* image = o.GetComponent<Image>(); image && image->enabled && rect)
      DrawImage(*image, *rect, alpha, pressed);
    if (auto* label = o.GetComponent<Label>(); label && label->enabled) DrawLabel(*label, rect, alpha);
  }
  for (size_t i = 0; i < o.children().size(); ++i) DrawUi(*o.children()[i], alpha);
}

void Renderer::DrawImage(const Image& image, const RectTransform& rect, float alpha, bool pressed) {
  Color color = image.color;
  color.a *= alpha;
  if (color.a <= 0) return;
  const ArtTexture* art = image.sprite.empty() ? nullptr : textures_.Get(image.sprite);
  if (!image.sprite.empty() && !art) return;
  Rect r = rect.CanvasRect();
  if (image.preserveAspect && art && r.width() > 0 && r.height() > 0) {
    const float aspect = static_cast<float>(art->width) / art->height;
    const Vec2 c = r.Center();
    float w = r.width(), h = r.height();
    if (w / h > aspect)
      w = h * aspect;
    else
      h = w / aspect;
    r = {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
  }
  const Transform& t = image.transform();
  const UiTransform xf(t.position().xy(), t.rotation(), mapping_);
  if (!art && pressed) color = Lerp(color, Color::White().WithAlpha(color.a), kPressedLight);
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (image.fillMethod != Image::Fill::None && fill <= 0) return;

  auto submit = [&](SDL_Texture* texture, SDL_Color c) {
    if (image.fillMethod == Image::Fill::Radial && fill < 1) {
      SubmitRadial(batch_, texture, r, fill, xf, c);
      return;
    }
    Grid g = MakeGrid(r, art, t.lossyScale().xy());
    if (image.fillMethod == Image::Fill::Horizontal) Grid::Cut(g.xs, g.us, r.xMin + fill * r.width(), true);
    if (image.fillMethod == Image::Fill::Vertical) Grid::Cut(g.ys, g.vs, r.yMin + fill * r.height(), false);
    g.Submit(batch_, texture, xf, c);
  };
  submit(art ? art->texture : nullptr, ToSdl(color));
  if (pressed && art)
    if (SDL_Texture* light = textures_.Silhouette(image.sprite))
      submit(light, ToSdl(Color::White().WithAlpha(color.a * kPressedLight)));
}

// ---------------------------------------------------------------- text

TextRequest Renderer::RequestFor(const Label& label, const RectTransform* rect) const {
  TextRequest req;
  req.text = label.text;
  req.rich = label.richText;
  req.font = label.font;
  req.bold = label.bold;
  req.size = static_cast<float>(label.fontSize);
  req.color = label.color.WithAlpha(1);
  req.wrapWidth = label.wrap && rect ? rect->size.x : 0;
  req.alignment = label.alignment;
  req.lineSpacing = label.lineSpacing;
  req.scale = mapping_.scale();
  if (auto* field = label.object().GetComponentInParent<InputField>(); field && field->textComponent.get() == &label)
    req.composition = field->composition;
  return req;
}

const TextRaster& Renderer::RasterFor(const Label& label, const RectTransform* rect) {
  TextRequest req = RequestFor(label, rect);
  LabelRaster& entry = labels_[&label];
  if (!entry.raster || entry.request != req || entry.label.get() != &label) {
    entry.label = Ref<Label>(const_cast<Label*>(&label));
    entry.raster = text_.Render(req);
    entry.request = std::move(req);
    ++rasterisations_;
  }
  return *entry.raster;
}

void Renderer::DrawLabel(const Label& label, const RectTransform* rect, float alpha) {
  auto* field = label.object().GetComponentInParent<InputField>();
  if (field && field->placeholder.get() == &label && !field->composition.empty()) return;
  const float a = label.color.a * alpha;
  if (a <= 0 || mapping_.scale() <= 0) return;
  const TextRaster& raster = RasterFor(label, rect);
  const Transform& t = label.transform();
  const Vec3 scale = t.lossyScale();
  const float sx = std::abs(scale.x) / mapping_.scale(), sy = std::abs(scale.y) / mapping_.scale();
  const Rect r = rect ? rect->CanvasRect() : Rect{t.position().x, t.position().y, t.position().x, t.position().y};
  const float w = raster.width * sx, h = raster.height * sy;
  const int column = static_cast<int>(label.alignment) % 3, row = static_cast<int>(label.alignment) / 3;
  const float x0 = column == 0 ? r.xMin : column == 1 ? (r.xMin + r.xMax - w) / 2 : r.xMax - w;
  const float top = row == 0 ? r.yMax : row == 1 ? (r.yMin + r.yMax + h) / 2 : r.yMin + h;
  const UiTransform xf(t.position().xy(), t.rotation(), mapping_);
  const SDL_Color tint{255, 255, 255, ToSdl(Color::White().WithAlpha(a)).a};
  if (raster.texture) {
    const Grid g{{x0, x0 + w}, {0, 1}, {top, top - h}, {0, 1}};
    g.Submit(batch_, raster.texture, xf, tint);
  }
  if (field && field->focused && field->textComponent.get() == &label) {
    const float cx = x0 + raster.caret.x * sx, cy = top - raster.caret.y * sy, ch = raster.caretHeight * sy;
    const Vec2 p = xf({cx, cy}), q = xf({cx, cy - ch});
    caretRect_ = SDL_Rect{static_cast<int>(p.x), static_cast<int>(p.y), 1, static_cast<int>(q.y - p.y)};
    if (std::fmod(engine_.time().unscaledTime, 1.0) < 0.55) {
      const float width = std::max(2.0f, label.fontSize / 14.0f) * std::abs(scale.x);
      Color c = label.color;
      c.a = a;
      const Grid caret{{cx, cx + width}, {0, 1}, {cy, cy - ch}, {0, 1}};
      caret.Submit(batch_, nullptr, xf, ToSdl(c));
    }
  }
}

void Renderer::DrawNotice() {
  if (!notice_) return;
  const float t = static_cast<float>(engine_.time().unscaledTime - notice_->shownAt);
  if (t > kNoticeSeconds) {
    notice_.reset();
    return;
  }
  const float alpha = std::clamp(std::min({t / 0.2f, (kNoticeSeconds - t) / 0.4f}), 0.0f, 1.0f);
  TextRequest req;
  req.text = notice_->text;
  req.rich = false;
  req.font = notice_->font;
  req.size = 34;
  req.color = kNoticeText;
  req.scale = mapping_.scale();
  if (!notice_->raster || notice_->request != req) {
    notice_->raster = text_.Render(req);
    notice_->request = req;
  }
  const TextRaster& raster = *notice_->raster;
  const float w = raster.width / mapping_.scale(), h = raster.height / mapping_.scale();
  const Vec2 centre{0, -380};
  const UiTransform xf(centre, 0, mapping_);
  const Rect panel{centre.x - w / 2 - 40, centre.y - h / 2 - 22, centre.x + w / 2 + 40, centre.y + h / 2 + 22};
  if (const ArtTexture* art = textures_.Get("ui/panel"))
    MakeGrid(panel, art, {1, 1}).Submit(batch_, art->texture, xf, ToSdl(Color::White().WithAlpha(alpha)));
  if (raster.texture) {
    const Grid g{{-w / 2, w / 2}, {0, 1}, {centre.y + h / 2, centre.y - h / 2}, {0, 1}};
    g.Submit(batch_, raster.texture, xf, ToSdl(Color::White().WithAlpha(alpha)));
  }
}

}  // namespace engine::sdl
