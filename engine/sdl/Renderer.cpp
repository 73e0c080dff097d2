/*
 * Draws a frame in two stages: gather, then paint. RunPhase calls Draw, which walks the persistent
 * and the active scene, fills `world_` with sprites and `ui_` with canvases and the notice, and
 * only then paints through `batch_`. Having the whole frame as lists first lets it leave out
 * sprites hidden by a covering one, fold a black sheet into the colours under it, and hand still
 * items to the layer cache. Prepare and Settled work ahead of that, asking for art and rasterising
 * labels so that a scene's first frame finds them ready. Positions and text sizes depend on
 * `mapping_`, so it has to be current before anything is placed.
 */
#include "engine/sdl/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "compat/StopToken.h"
#include "engine/art/ArtLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widgets.h"

namespace engine::sdl {

namespace {

constexpr Color kSelection{0.35f, 0.55f, 1.0f, 0.45f};  // behind a selected entry text
// The whole life of a notice, its fades included.
constexpr float kNoticeSeconds = 2.6f;
constexpr float kNoticeMargin = 16;  // canvas units from the top edge
// Added on both sides of the text, so the panel is 80 units wider and 44 taller than it.
constexpr Vec2 kNoticePad{40, 22};
constexpr float kPressedLight = 0.22f;  // how far a pressed control's art moves towards white
constexpr float kDisabledAlpha = 0.5f;

// Clamping comes before the cast, since a value above 1 or below 0 would wrap around in a byte.
// Halves round up: 0.5 is 127.5 and becomes 128.
SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Canvas points around a pivot, turned by the object's rotation, to drawable pixels.
struct UiTransform {
  Vec2 pivot;
  float cosA = 1, sinA = 0;
  // Not owned: the mapping must outlive the transform. Those built here point at the renderer's
  // own `mapping_`.
  const CanvasMapping* map;

  UiTransform(Vec2 p, float degrees, const CanvasMapping& m)
      : pivot(p), cosA(std::cos(degrees * kDegToRad)), sinA(std::sin(degrees * kDegToRad)), map(&m) {}
  // Turns counterclockwise in canvas units, where y is up, and converts to pixels last. With the
  // pivot at (10, 0) and 90 degrees, (12, 0) is 2 to the right of the pivot and lands 2 above it,
  // at (10, 2).
  Vec2 operator()(Vec2 c) const {
    const Vec2 d = c - pivot;
    return map->ToPixels(pivot + Vec2{d.x * cosA - d.y * sinA, d.x * sinA + d.y * cosA});
  }
};

// Up to four grid lines on one axis: positions or texture coordinates.
struct Stops {
  // A fixed array, so building a grid allocates nothing. The lists given here hold two or four
  // values; more than four would not fit, and back() needs at least one.
  std::array<float, 4> v{};
  size_t n = 0;

  Stops() = default;
  Stops(std::initializer_list<float> values) : n(values.size()) { std::copy(values.begin(), values.end(), v.begin()); }
  size_t size() const { return n; }
  float& operator[](size_t i) { return v[i]; }
  float operator[](size_t i) const { return v[i]; }
  float front() const { return v[0]; }
  float back() const { return v[n - 1]; }
};

// A grid of quads over a rectangle: 2x2 lines for plain art, 4x4 for nine-slice. Lines run left to right and
// top to bottom, in canvas units (y up) with texture coordinates (v down).
struct Grid {
  // `xs` pairs with `us` and `ys` with `vs`, line by line, so a pair must have the same length and
  // change together.
  Stops xs, us, ys, vs;

  // Keeps the part of the grid at or below `cut` on one axis, interpolating the texture coordinate at the cut.
  static void Cut(Stops& pos, Stops& tex, float cut, bool keepLow) {
    // Stands when no segment holds the cut, that is, when the cut is outside the grid: then the
    // lines either all stay or all collapse onto it, and the coordinate does not show.
    float texAtCut = tex.front();
    for (size_t i = 0; i + 1 < pos.size(); ++i) {
      const float a = pos[i], b = pos[i + 1];
      // The product is zero or negative when the cut lies between a and b whichever is larger, so
      // this serves the rising `xs` and the falling `ys` alike. Segments of no length are passed
      // over, as the next step divides by b - a.
      if ((cut - a) * (cut - b) <= 0 && a != b) {
        // Positions {0, 100} with coordinates {0, 1} cut at 25 give 0 + 25/100 * 1 = 0.25, so the
        // art is cropped there and not squeezed.
        texAtCut = tex[i] + (cut - a) / (b - a) * (tex[i + 1] - tex[i]);
        break;
      }
    }
    // Lines beyond the cut move onto it and stay in the list, so the grid keeps its line count.
    // The cells this empties have equal neighbours, which Submit leaves out. With `keepLow` false
    // the part at or above the cut stays.
    for (size_t i = 0; i < pos.size(); ++i)
      if (keepLow ? pos[i] > cut : pos[i] < cut) {
        pos[i] = cut;
        tex[i] = texAtCut;
      }
  }

  // Keeps the part inside `r` (canvas units, before the transform turns it); false when nothing is left.
  bool ClipTo(const Rect& r) {
    Cut(xs, us, r.xMax, true);
    Cut(xs, us, r.xMin, false);
    Cut(ys, vs, r.yMax, true);
    Cut(ys, vs, r.yMin, false);
    return xs.front() != xs.back() && ys.front() != ys.back();
  }

  void Submit(DrawList& list, SDL_Texture* texture, const UiTransform& xf, SDL_Color color) const {
    const int cols = static_cast<int>(xs.size()), rows = static_cast<int>(ys.size());
    int quads = 0;
    // Counted first because Append is told the exact number of indices. The test must match the
    // one in the index loop below, or the two would disagree.
    for (int j = 0; j + 1 < rows; ++j)
      for (int i = 0; i + 1 < cols; ++i) quads += xs[i] != xs[i + 1] && ys[j] != ys[j + 1];
    if (quads == 0) return;
    // Neighbouring cells share their vertices: a full nine-slice takes 16 vertices and 54 indices,
    // where separate quads would take 36 vertices.
    auto [vertex, index] = list.Append(texture, SDL_BLENDMODE_BLEND, cols * rows, 6 * quads);
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < cols; ++i) {
        const Vec2 p = xf({xs[i], ys[j]});
        *vertex++ = {{p.x, p.y}, color, {us[i], vs[j]}};
      }
    for (int j = 0; j + 1 < rows; ++j)
      for (int i = 0; i + 1 < cols; ++i) {
        if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;
        // Corners of the cell in row order: with 4 columns the first cell has a = 0, b = 1, c = 4,
        // d = 5. The two triangles share the diagonal from a to d.
        const int a = j * cols + i, b = a + 1, c = a + cols, d = c + 1;
        for (int k : {a, b, d, a, d, c}) *index++ = k;
      }
  }
};

Grid MakeGrid(const Rect& r, const ArtTexture* art, Vec2 scale) {
  Grid g;
  // No art means no border, so a plain coloured rectangle takes the simple grid, and `art` is not
  // read further down.
  const float border = art ? art->border : 0;
  if (border <= 0) {
    g.xs = {r.xMin, r.xMax};
    g.us = {0, 1};
    g.ys = {r.yMax, r.yMin};
    g.vs = {0, 1};
    return g;
  }
  // The border is in texture pixels; dividing by the density gives canvas units, which then follow
  // the object's scale. Each side gets at most half the rectangle, so opposite corners cannot
  // cross: a border of 32 at density 2 is 16 units, but 10 in a rectangle 20 wide.
  const float bx = std::min(border / art->density * std::abs(scale.x), r.width() / 2);
  const float by = std::min(border / art->density * std::abs(scale.y), r.height() / 2);
  // The texture side is not limited with it, so in a small rectangle the whole corner art is
  // squeezed and not cropped.
  const float bu = border / art->width, bv = border / art->height;
  g.xs = {r.xMin, r.xMin + bx, r.xMax - bx, r.xMax};
  g.us = {0, bu, 1 - bu, 1};
  g.ys = {r.yMax, r.yMax - by, r.yMin + by, r.yMin};
  g.vs = {0, bv, 1 - bv, 1};
  return g;
}

// A clockwise sweep from the top of the rectangle, as a fan of triangles.
void SubmitRadial(DrawList& list, SDL_Texture* texture, const Rect& rect, float amount, const UiTransform& xf,
                  SDL_Color color) {
  const Vec2 c = rect.Center();
  const float hw = rect.width() / 2, hh = rect.height() / 2;
  // A full turn takes 64 steps and a quarter 16, so a step turns by at most 5.625 degrees; a tiny
  // amount still gets one triangle.
  const int steps = std::max(1, static_cast<int>(std::ceil(amount * 64)));
  auto vertex = [&](Vec2 canvas) {
    const Vec2 p = xf(canvas);
    return SDL_Vertex{
        {p.x, p.y}, color, {(canvas.x - rect.xMin) / rect.width(), (rect.yMax - canvas.y) / rect.height()}};
  };
  // Vertex 0 is the hub of the fan. The loop adds steps + 1 rim points, since both ends of the
  // sweep need one.
  std::vector<SDL_Vertex> vertices{vertex(c)};
  for (int i = 0; i <= steps; ++i) {
    // Starts at 90 degrees, straight up, and falls, which is clockwise with y up.
    const float angle = 90 * kDegToRad - amount * 2 * 3.14159265f * i / steps;
    const float dx = std::cos(angle), dy = std::sin(angle);
    // The distance from the centre along the ray to the rectangle's edge: the nearer of the
    // vertical and the horizontal side. The large value stands for a side the ray runs along and
    // never meets. In a square with half sides of 50, straight up gives 50 and 45 degrees about
    // 70.7, the corner.
    const float t =
        std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f, std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
    vertices.push_back(vertex({c.x + dx * t, c.y + dy * t}));
  }
  std::vector<int> indices;
  for (int i = 1; i <= steps; ++i) indices.insert(indices.end(), {0, i, i + 1});
  list.Add(texture, SDL_BLENDMODE_BLEND, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
           static_cast<int>(indices.size()));
}

// Wedge art (art::ArtSpec::wedge) over the rectangle: one triangle from the middle of its left edge to its right
// corners.
void SubmitWedge(DrawList& list, SDL_Texture* texture, const Rect& rect, const UiTransform& xf, SDL_Color color) {
  // Only half of the rectangle's pixels are drawn this way; the texture coordinates are those the
  // same points have in the full quad, so the art keeps its place.
  const Vec2 left = xf({rect.xMin, (rect.yMin + rect.yMax) / 2}), top = xf({rect.xMax, rect.yMax}),
             bottom = xf({rect.xMax, rect.yMin});
  const SDL_Vertex vertices[] = {
      {{left.x, left.y}, color, {0, 0.5f}}, {{top.x, top.y}, color, {1, 0}}, {{bottom.x, bottom.y}, color, {1, 1}}};
  const int indices[] = {0, 1, 2};
  list.Add(texture, SDL_BLENDMODE_BLEND, vertices, 3, indices, 3);
}

}  // namespace

Renderer::Renderer(Engine& engine, SDL_Renderer* renderer, Fonts& fonts, std::filesystem::path artDir,
                   ArtWorkers& workers, WindowLook look)
    : engine_(engine),
      sdl_(renderer),
      look_(std::move(look)),
      fonts_(fonts),
      textures_(renderer, std::move(artDir), workers),
      text_(renderer, fonts),
      batch_(renderer),
      layer_(renderer) {
  // The engine keeps `this` from here on, so the renderer must stay at its address until the
  // destructor takes both registrations back.
  engine_.AddSystem(this);
  engine_.SetScenePreparer(this);
  // Prepare rasterises labels at the mapping's scale and may run before the first Draw, so the
  // mapping is set up already here.
  UpdateMapping();
}

Renderer::~Renderer() {
  engine_.RemoveSystem(this);
  engine_.SetScenePreparer(nullptr);
}

// Art left for later is made a drawing a frame once its scene has shown, before that frame's drawing.
void Renderer::RunPhase(Phase phase) {
  if (phase != Phase::Render) return;
  const Scene* scene = engine_.activeScene();
  // `drawnScene_` is set after drawing, so a scene's first frame makes nothing and its second is
  // the first that does. Coming back to an earlier scene starts this again.
  if (scene && scene == drawnScene_) textures_.MakeOneLater();
  Draw();
  drawnScene_ = scene;
}

void Renderer::UpdateMapping() {
  // Draw repeats this each frame, so a resized window is picked up there. The new scale also
  // enters the text requests, which makes labels rasterise again at the right sharpness.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  mapping_ = CanvasMapping(FitView(w, h));
}

// The art of an object that is inactive when its scene is built waits until the scene has shown, where making it
// would hold the first frame up (see Textures::RequestLater).
void Renderer::Prepare(Object& object) {
  const bool shown = object.activeInHierarchy();
  auto ask = [&](const std::string& id) { shown ? textures_.Request(id) : textures_.RequestLater(id); };
  if (auto* sprite = object.GetComponent<SpriteRenderer>(); sprite && !sprite->sprite.empty()) ask(sprite->sprite);
  // An image or sprite without art is a plain shape or nothing, so there is nothing to ask for.
  if (auto* image = object.GetComponent<Image>(); image && !image->sprite.empty()) ask(image->sprite);
  // Unlike art, text is made now even for an inactive object. The rect and input field are the
  // ones DrawLabel will pass, so its request comes out equal and the raster is used again.
  if (auto* label = object.GetComponent<Label>())
    RasterFor(*label, object.GetComponent<RectTransform>(), object.GetComponentInParent<InputField>());
}

// Art is drawn on the workers while the labels are rasterised here; without threads, the frame that settles draws it.
bool Renderer::TakesWholeScenes() const { return compat::kThreads; }

// Before the scene shows: the frames that first draw its art should not wait for it. This frame of the load
// takes what the workers drew, waiting for the drawings still under way, so a load lasts as many frames
// whatever the machine (scripted runs count on that). Art whose file has not arrived yet holds the switch.
bool Renderer::Settled() {
  textures_.UploadRequested();
  return !textures_.awaiting();
}

void Renderer::ShowNotice(std::string text, std::string font) {
  // Replaces a notice still showing and starts its time again; the null raster makes DrawNotice
  // render the new text.
  notice_ = Notice{std::move(text), std::move(font), engine_.time().unscaledTime, {}, nullptr};
}

// ---------------------------------------------------------------- frame

void Renderer::Draw() {
  UpdateMapping();
  // Entries are keyed by the label's address, so those whose label is gone are dropped before that
  // address can come back for another.
  std::erase_if(labels_, [](const auto& entry) { return !entry.second.label; });
  // Stays empty unless a focused field's text is drawn this frame.
  caretRect_.reset();
  // Must be empty before the layer cache updates: its callback runs DrawWorldItems too, and an old
  // entry would lay last frame's picture for whichever run starts at that index.
  made_.clear();
  ++frame_;
  batch_.ResetCounts();

  // The bars lie outside the view, so last frame's clip must not hold while they are painted.
  SDL_RenderSetClipRect(sdl_, nullptr);
  const PixelRect& v = mapping_.view();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(sdl_, &outW, &outH);
  Camera* camera = MainCamera(engine_);
  // Without a camera the window's own colour fills the view and no world sprites are gathered, but
  // canvases still show.
  const SDL_Color sky = ToSdl(camera ? camera->background : look_.sky);
  const bool bars = v.x > 0 || v.y > 0 || v.width < outW || v.height < outH;
  const double viewPixels = static_cast<double>(v.width) * v.height;
  // An empty view is just cleared. Leaving here also keeps the division by `viewPixels` at the end
  // from meeting zero.
  if (v.width <= 0 || v.height <= 0) {
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    screensDrawn_ = 0;
    drawCalls_ = 1;
    return;
  }
  const SDL_Rect clip{static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width),
                      static_cast<int>(v.height)};
  batch_.SetCountedArea({v.x, v.y, v.width, v.height});

  // World sprites outside canvases, and the canvases, in hierarchy order.
  std::vector<SpriteEntry>& sprites = sprites_;
  // These name members, so the lists keep their room from frame to frame.
  std::vector<Object*>& canvases = canvases_;
  std::vector<std::pair<Object*, const SpriteGroup*>>& stack = walk_;
  sprites.clear();
  canvases.clear();
  // The persistent scene is walked first, so at equal sorting order its sprites lie under those of
  // the active scene.
  for (const Scene* scene : {&engine_.persistentScene(), engine_.activeScene()}) {
    if (!scene) continue;
    // Pushed last to first because the stack gives back the newest entry: roots and children then
    // come out in their own order, parents before children.
    for (size_t i = scene->roots().size(); i-- > 0;) stack.push_back({scene->roots()[i].get(), nullptr});
    while (!stack.empty()) {
      auto [o, group] = stack.back();
      stack.pop_back();
      // Skips the children as well, since they have not been pushed yet.
      if (!o->activeSelf() || o->destroyed()) continue;
      // A canvas ends the walk here and DrawUi goes through its children later, so a canvas inside
      // another is not listed a second time. A disabled one is walked like any other object.
      if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->enabled) {
        canvases.push_back(o);
        continue;
      }
      // The nearest enabled group wins and is passed down to the children.
      if (auto* g = o->GetComponent<SpriteGroup>(); g && g->enabled) group = g;
      if (auto* s = o->GetComponent<SpriteRenderer>(); s && s->enabled) sprites.push_back({s, group, s->sortingOrder});
      for (size_t i = o->children().size(); i-- > 0;) stack.push_back({o->children()[i].get(), group});
    }
  }
  // Stable, so sprites of equal order keep their hierarchy order, and those of one group stay side
  // by side unless their orders part them.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteEntry& a, const SpriteEntry& b) { return a.order < b.order; });
  world_.Clear();
  // Runs in step with the items of `world_`: the same index means the same sprite in both, and
  // AppendSprite adds to both or to neither.
  worldItems_.clear();
  if (camera)
    for (const SpriteEntry& s : sprites) AppendSprite(*camera, *s.sprite, s.group);
  // Nothing before the last sprite that covers the view shows.
  size_t first = 0;
  // Searched from the top down, so the first hit hides the most. With no hit `first` stays 0 and
  // everything counts.
  for (size_t i = worldItems_.size(); i-- > 0;)
    if (worldItems_[i].coversView) {
      first = i;
      break;
    }

  ui_.Clear();
  std::stable_sort(canvases.begin(), canvases.end(), [](Object* a, Object* b) {
    return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
  });
  // Notices come after the canvases, so they lie on top of them.
  for (Object* canvas : canvases) DrawUi(*canvas, 1);
  DrawNotice();
  // A black sheet over the whole view only darkens what lies under it: that is folded into their colours, and
  // what it hides completely is not drawn at all.
  const auto veil = FindVeil();
  // The share of light the sheet lets through: 1 without a sheet, 0 under an opaque one.
  const float light = veil ? veil->second : 1;
  // Without a sheet this is one past the last item, so the loops below need no special case.
  const size_t veilAt = veil ? veil->first : ui_.items.size();

  // The still part of the world comes from the layer cache, which holds the background too; the rest is drawn
  // over its copy, in runs of world items (`over_`). A group goes in or stays out whole.
  bool cached = false;
  over_.clear();
  // Under an opaque sheet the world is neither hashed nor drawn; `over_` stays empty, and the
  // steps on it do nothing.
  if (light > 0) {
    GatherCacheItems(first);
    // The background and the art's revision are part of the picture, so a change of either makes
    // the cache draw it again though no item changed.
    const uint64_t context = HashBytes(&sky, sizeof sky, art::Art().revision());
    const std::vector<bool>& kept = layer_.Update(units_, context, sky, clip, [this](size_t from, size_t to) {
      DrawWorldItems(unitStarts_[from], unitStarts_[to]);
    });
    batch_.SetCountedArea({v.x, v.y, v.width, v.height});
    // Neighbouring units left out of the texture join into one run. With starts {0, 3, 4, 6} and
    // only the last unit kept, `over_` is the single run [0, 4).
    for (size_t u = 0; u < units_.size(); ++u) {
      if (kept[u]) {
        cached = true;
      } else if (!over_.empty() && over_.back().second == unitStarts_[u]) {
        over_.back().second = unitStarts_[u + 1];
      } else {
        over_.emplace_back(unitStarts_[u], unitStarts_[u + 1]);
      }
    }
  }
  // Darkening waits until the cache has hashed and drawn the items at full colour; a fade would
  // otherwise change their hashes each frame. Scaling each colour by `light` gives the same result
  // as a black sheet on top, apart from rounding, because blending is linear in the colours.
  if (light < 1) {
    for (const auto& [from, to] : over_) world_.Darken(from, to, light);
    ui_.Darken(0, veilAt, light);
  }
  // Comes after darkening, so pictures made now are drawn in the darkened colours.
  for (const auto& [from, to] : over_) MakePictures(from, to);
  auto shade = [light](Uint8 c) { return static_cast<Uint8>(std::lround(c * light)); };
  // Tests `first` again because 0 also means that no covering sprite was found.
  const bool covered = light > 0 && (cached || (first < worldItems_.size() && worldItems_[first].coversView));
  if (!covered) {
    // Without bars the camera's background is the clear colour; with them the bars are black.
    if (bars)
      SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    else
      SDL_SetRenderDrawColor(sdl_, shade(sky.r), shade(sky.g), shade(sky.b), 255);
    SDL_RenderClear(sdl_);
    batch_.CountPixels(static_cast<double>(outW) * outH);
    batch_.CountDraw();
  } else if (bars) {
    // Only the bars need black; the view is painted over.
    const SDL_Rect barsAround[] = {{0, 0, outW, clip.y},
                                   {0, clip.y + clip.h, outW, outH - clip.y - clip.h},
                                   {0, clip.y, clip.x, clip.h},
                                   {clip.x + clip.w, clip.y, outW - clip.x - clip.w, clip.h}};
    // In a window of 1000 by 600 with an 800 wide view at x = 100, the top and bottom bars have no
    // height and are skipped, and the left and right ones are 100 wide.
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& bar : barsAround)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(sdl_, &bar);
  }
  // Sprites and canvas items may reach beyond the view and would paint over the bars.
  SDL_RenderSetClipRect(sdl_, &clip);
  if (light > 0) {
    if (cached) {
      layer_.Draw(clip, shade(255));
      batch_.CountPixels(viewPixels);
      batch_.CountDraw();
    } else if (bars && !covered) {
      // The clear made everything black for the bars, so the view still needs its background.
      const SDL_FRect view{v.x, v.y, v.width, v.height};
      SDL_SetRenderDrawColor(sdl_, shade(sky.r), shade(sky.g), shade(sky.b), 255);
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRectF(sdl_, &view);
      batch_.CountPixels(viewPixels);
      batch_.CountDraw();
    }
    for (const auto& [from, to] : over_) DrawWorldItems(from, to);
  }
  // Under an opaque sheet only what lies above it is drawn. The sheet itself is left out, as its
  // effect is already in the colours.
  for (size_t i = light > 0 ? 0 : veilAt; i < ui_.items.size(); ++i)
    if (i != veilAt) batch_.Add(ui_, i);
  // Has to come before the clip is lifted, or the last batch would be drawn without it.
  batch_.Flush();
  SDL_RenderSetClipRect(sdl_, nullptr);
  // Average times a pixel of the view was painted: 2 means twice the view's area.
  screensDrawn_ = batch_.pixels() / viewPixels;
  drawCalls_ = batch_.draws();
}

// The sprite's corners in drawable pixels: top left, top right, bottom right, bottom left of its art.
std::optional<std::array<Vec2, 4>> Renderer::SpriteCorners(const Camera& camera, const SpriteRenderer& s) const {
  const Transform& t = s.transform();
  const Vec3 pos = t.position(), scale = t.lossyScale();
  // A flip makes the half width negative, which swaps the left and right corners while the texture
  // coordinates stay with them, so the art is mirrored.
  const float hx = s.size.x * scale.x / 2 * (s.flipX ? -1 : 1), hy = s.size.y * scale.y / 2;
  if (hx == 0 || hy == 0) return std::nullopt;
  const float a = t.rotation() * kDegToRad, ca = std::cos(a), sa = std::sin(a);
  const float local[4][2] = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
  std::array<Vec2, 4> corners;
  for (int i = 0; i < 4; ++i) {
    // Turned counterclockwise in world units before the camera projects it: at 90 degrees the
    // corner (-1, 1) goes to (-1, -1).
    const float x = local[i][0], y = local[i][1];
    corners[i] = mapping_.ToPixels(camera.WorldToCanvas({pos.x + x * ca - y * sa, pos.y + x * sa + y * ca, pos.z}));
  }
  return corners;
}

void Renderer::AppendSprite(const Camera& camera, const SpriteRenderer& s, const SpriteGroup* group) {
  if (s.sprite.empty() || s.color.a <= 0) return;
  const ArtTexture* art = textures_.Get(s.sprite);
  if (!art) return;
  const auto corners = SpriteCorners(camera, s);
  if (!corners) return;
  // Three corners are enough: the sprite is a parallelogram, and `at` reaches the fourth by adding
  // both edges.
  const Vec2 tl = (*corners)[0], tr = (*corners)[1], bl = (*corners)[3];
  const SDL_Color color = ToSdl(s.color);
  // Opaque art at full alpha can overwrite what is below without blending.
  const bool opaque = art->opaque && s.color.a >= 1;
  // Whole art, only the tiles of sparse art, or the one triangle of wedge art; positions follow the quad's two
  // edges.
  const bool wedge = art->wedge && art->tiles.empty();
  const int quads = art->tiles.empty() ? 1 : static_cast<int>(art->tiles.size());
  const int vertexCount = wedge ? 3 : 4 * quads, indexCount = wedge ? 3 : 6 * quads;
  const auto appended =
      world_.Append(art->texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, vertexCount, indexCount);
  // These stay at the start while `vertex` and `index` move on, so that the area sum below can
  // read the triangles back.
  const SDL_Vertex* vertices = appended.first;
  const int* indices = appended.second;
  SDL_Vertex* vertex = appended.first;
  int* index = appended.second;
  // Texture coordinates also serve as the place within the sprite, so a tile or a wedge lands
  // where it would be in the whole art.
  auto at = [&](float u, float v) {
    const Vec2 p = tl + (tr - tl) * u + (bl - tl) * v;
    return SDL_FPoint{p.x, p.y};
  };
  int base = 0;
  auto quad = [&](float u0, float v0, float u1, float v1) {
    *vertex++ = {at(u0, v0), color, {u0, v0}};
    *vertex++ = {at(u1, v0), color, {u1, v0}};
    *vertex++ = {at(u1, v1), color, {u1, v1}};
    *vertex++ = {at(u0, v1), color, {u0, v1}};
    // Indices count from this item's own first vertex, so `base` moves on by 4 after each quad.
    for (int k : {0, 1, 2, 0, 2, 3}) *index++ = base + k;
    base += 4;
  };
  if (wedge) {
    for (const SDL_FPoint uv : {SDL_FPoint{0, 0.5f}, SDL_FPoint{1, 0}, SDL_FPoint{1, 1}})
      *vertex++ = {at(uv.x, uv.y), color, uv};
    for (int k : {0, 1, 2}) *index++ = k;
  } else if (art->tiles.empty()) {
    quad(0, 0, 1, 1);
  } else {
    const float w = static_cast<float>(art->width), h = static_cast<float>(art->height);
    // In art 256 wide, a tile at x = 128 that is 64 wide spans u from 0.5 to 0.75.
    for (const SDL_Rect& tile : art->tiles) quad(tile.x / w, tile.y / h, (tile.x + tile.w) / w, (tile.y + tile.h) / h);
  }

  WorldItem item;
  item.group = group;
  const PixelRect& v = mapping_.view();
  const SDL_FRect view{v.x, v.y, v.width, v.height};
  // Only the part inside the view counts, triangle by triangle, so a sprite off screen weighs
  // nothing when group costs are compared.
  for (int i = 0; i + 2 < indexCount; i += 3)
    item.pixels += ClippedArea(vertices[indices[i]].position, vertices[indices[i + 1]].position,
                               vertices[indices[i + 2]].position, view);
  // Only a whole, opaque, unturned quad can be trusted to hide everything under it; tiles and
  // wedges leave gaps. Minimum and maximum are needed since a flip or a negative scale swaps the
  // corners.
  if (opaque && !wedge && art->tiles.empty() && s.transform().rotation() == 0) {
    const auto& c = *corners;
    const float x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
    const float y0 = std::min(c[0].y, c[3].y), y1 = std::max(c[0].y, c[3].y);
    item.coversView = x0 <= v.x && y0 <= v.y && x1 >= v.x + v.width && y1 >= v.y + v.height;
  }
  worldItems_.push_back(item);
}

void Renderer::GatherCacheItems(size_t first) {
  units_.clear();
  unitStarts_.clear();
  for (size_t i = first, end = 0; i < worldItems_.size(); i = end) {
    end = RunEnd(i, worldItems_.size());
    // A unit's hash chains those of its items, each seeded with the one before, so a change in any
    // of them or in their order changes it.
    uint64_t hash = Hash(i);
    SDL_FRect b = world_.Bounds(i);
    for (size_t k = i + 1; k < end; ++k) {
      const uint64_t h = Hash(k);
      hash = HashBytes(&h, sizeof h, hash);
      const SDL_FRect o = world_.Bounds(k);
      // The right and bottom edges are worked out before `b.x` and `b.y` move, because the old
      // width and height count from the old corner.
      const float x1 = std::max(b.x + b.w, o.x + o.w), y1 = std::max(b.y + b.h, o.y + o.h);
      b.x = std::min(b.x, o.x);
      b.y = std::min(b.y, o.y);
      b.w = x1 - b.x;
      b.h = y1 - b.y;
    }
    units_.push_back({hash, b});
    unitStarts_.push_back(i);
  }
  // A closing entry, so that unit u always spans unitStarts_[u] to unitStarts_[u + 1], the last
  // one included.
  unitStarts_.push_back(worldItems_.size());
}

uint64_t Renderer::Hash(size_t i) const {
  // The vertices hold drawable pixels and colours, so camera movement, a resize or a fade of the
  // sprite shows up here as well as its own movement.
  const DrawList::Item& item = world_.items[i];
  uint64_t h = HashBytes(&item.texture, sizeof item.texture);
  h = HashBytes(&item.blend, sizeof item.blend, h);
  return HashBytes(world_.vertices.data() + item.firstVertex, item.vertexCount * sizeof(SDL_Vertex), h);
}

size_t Renderer::RunEnd(size_t i, size_t to) const {
  // An item without a group is a run of its own. Only neighbours count: a group with other sprites
  // sorted in between gives several runs, which keeps the draw order right.
  const SpriteGroup* group = worldItems_[i].group;
  size_t end = i + 1;
  while (group && end < to && worldItems_[end].group == group) ++end;
  return end;
}

Renderer::KeptPicture& Renderer::PictureOf(const SpriteGroup& group) {
  // Drops the pictures of groups that are gone. As this can move or remove entries, a returned
  // reference is for use before the next call.
  std::erase_if(pictures_, [](const KeptPicture& kept) { return !kept.group; });
  for (KeptPicture& kept : pictures_)
    if (kept.group == &group) return kept;
  KeptPicture& kept = pictures_.emplace_back();
  kept.group = Ref<SpriteGroup>(const_cast<SpriteGroup*>(&group));
  kept.picture = std::make_unique<GroupPicture>(sdl_);
  return kept;
}

void Renderer::MakePictures(size_t from, size_t to) {
  const PixelRect& v = mapping_.view();
  const SDL_Rect clip{static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width),
                      static_cast<int>(v.height)};
  const double viewPixels = static_cast<double>(v.width) * v.height;
  for (size_t i = from, end = 0; i < to; i = end) {
    end = RunEnd(i, to);
    const SpriteGroup* group = worldItems_[i].group;
    // A group without a budget is drawn sprite by sprite.
    if (!group || group->budget <= 0) continue;
    KeptPicture& kept = PictureOf(*group);
    // Laid again as it is: the picture of the last frame, of as many items, not due to be made again.
    if (kept.laidAt + 1 == frame_ && kept.items == end - i &&
        frame_ - kept.madeAt < static_cast<uint64_t>(std::max(1, group->remakeEvery))) {
      // `madeAt` stays as it was, so age counts from the last making: with `remakeEvery` 3, a
      // picture made in frame 10 is laid again in 11 and 12 and made anew in 13.
      kept.laidAt = frame_;
      made_.emplace_back(i, kept.picture.get());
      continue;
    }
    double pixels = 0;
    for (size_t k = i; k < end; ++k) pixels += worldItems_[k].pixels;
    // The picture costs its budget, clearing it, and laying it over the box the group covers.
    const SDL_Rect box = GroupPicture::Bounds(world_, i, end, clip);
    // The budget is a share of the view's pixels. With 1,000,000 of them and a budget of 0.5, a
    // group of 2,000,000 pixels gets a share of 0.25; over a box of 800,000 the cost is 500,000 +
    // 800,000 * 1.25 = 1,500,000, so the picture pays off.
    const double budget = group->budget * viewPixels, share = std::min(1.0, budget / pixels);
    const double cost = budget + static_cast<double>(box.w) * box.h * (1 + share);
    // Also ends the case of a group with nothing in view, whose 0 pixels any cost exceeds.
    if (cost >= pixels) continue;
    // The share is of area, so each side shrinks by its square root: 0.25 becomes 0.5. If Make
    // fails nothing is noted, and DrawWorldItems draws the sprites themselves.
    if (kept.picture->Make(world_, i, end, box, static_cast<float>(std::sqrt(share)), clip, batch_)) {
      kept.items = end - i;
      kept.madeAt = kept.laidAt = frame_;
      made_.emplace_back(i, kept.picture.get());
    }
  }
}

void Renderer::DrawWorldItems(size_t from, size_t to) {
  for (size_t i = from, end = 0; i < to; i = end) {
    end = RunEnd(i, to);
    // Pictures are found by the index their run starts at, so this must be called with the same
    // ranges as MakePictures. While the layer cache draws, the list is still empty.
    const auto made = std::find_if(made_.begin(), made_.end(), [i](const auto& m) { return m.first == i; });
    if (made != made_.end()) {
      made->second->Lay(batch_);
      continue;
    }
    for (size_t k = i; k < end; ++k) batch_.Add(world_, k, worldItems_[k].pixels);
  }
  // The caller may change the target or the clip next, so nothing may be left waiting in the
  // batch.
  batch_.Flush();
}

std::optional<std::pair<size_t, float>> Renderer::FindVeil() const {
  const PixelRect& v = mapping_.view();
  // From the top down, so the uppermost sheet is taken; any sheet under it is darkened like other
  // items.
  for (size_t i = ui_.items.size(); i-- > 0;) {
    const DrawList::Item& item = ui_.items[i];
    // An untextured blended quad, the shape Submit gives a plain rectangle.
    if (item.texture || item.blend != SDL_BLENDMODE_BLEND || item.vertexCount != 4 || item.indexCount != 6) continue;
    const SDL_Vertex* q = ui_.vertices.data() + item.firstVertex;
    const SDL_Color c = q[0].color;
    const SDL_FRect b = ui_.Bounds(i);
    bool sheet = c.r == 0 && c.g == 0 && c.b == 0 && b.x <= v.x && b.y <= v.y && b.x + b.w >= v.x + v.width &&
                 b.y + b.h >= v.y + v.height;
    // Every corner on a corner of the bounds: an unturned rectangle.
    for (int k = 0; k < 4 && sheet; ++k)
      sheet = std::memcmp(&q[k].color, &c, sizeof c) == 0 && (q[k].position.x == b.x || q[k].position.x == b.x + b.w) &&
              (q[k].position.y == b.y || q[k].position.y == b.y + b.h);
    // An alpha of 51 gives 1 - 0.2 = 0.8 of the light.
    if (sheet) return std::make_pair(i, 1 - c.a / 255.0f);
  }
  return std::nullopt;
}

void Renderer::DrawUi(Object& o, float alpha) {
  if (!o.activeSelf() || o.destroyed()) return;
  // Kept so that a mask reaches this object and its children but not its siblings; put back at the
  // end.
  const std::optional<Rect> outerClip = uiClip_;
  if (auto* mask = o.GetComponent<RectMask>(); mask && mask->enabled)
    if (auto* rect = o.GetComponent<RectTransform>()) {
      // A mask inside another can only narrow the clip. When the two do not meet, the rectangle
      // turns inside out, and ClipTo then reports nothing left.
      Rect r = rect->CanvasRect();
      if (outerClip)
        r = {std::max(r.xMin, outerClip->xMin), std::max(r.yMin, outerClip->yMin), std::min(r.xMax, outerClip->xMax),
             std::min(r.yMax, outerClip->yMax)};
      uiClip_ = r;
    }
  // Multiplies down the tree, as `alpha` is handed to the children; the dimming of a disabled
  // button travels the same way.
  if (auto* group = o.GetComponent<CanvasGroup>(); group && group->enabled) alpha *= group->alpha;
  bool pressed = false;
  if (auto* button = o.GetComponent<Button>(); button && button->enabled) {
    if (!button->IsInteractable()) alpha *= kDisabledAlpha;
    // Not handed to the children, so only the button's own image lights up.
    pressed = button->pressed && button->IsInteractable();
  }
  if (alpha > 0) {
    auto* rect = o.GetComponent<RectTransform>();
    if (auto* image = o.GetComponent<Image>(); image && image->enabled && rect)
      DrawImage(*image, *rect, alpha, pressed);
    if (auto* label = o.GetComponent<Label>(); label && label->enabled) DrawLabel(*label, rect, alpha);
  }
  // Children come after their parent and so lie over it.
  for (size_t i = 0; i < o.children().size(); ++i) DrawUi(*o.children()[i], alpha);
  uiClip_ = outerClip;
}

void Renderer::DrawImage(const Image& image, const RectTransform& rect, float alpha, bool pressed) {
  Color color = image.color;
  color.a *= alpha;
  if (color.a <= 0) return;
  const ArtTexture* art = image.sprite.empty() ? nullptr : textures_.Get(image.sprite);
  // Named art that is not available draws nothing; only an image without a name becomes a plain
  // rectangle.
  if (!image.sprite.empty() && !art) return;
  Rect r = rect.CanvasRect();
  if (image.preserveAspect && art && r.width() > 0 && r.height() > 0) {
    const float aspect = static_cast<float>(art->width) / art->height;
    const Vec2 c = r.Center();
    float w = r.width(), h = r.height();
    // Fits the art inside the rectangle around the same centre: square art in 200 by 100 has 2 >
    // 1, so the width shrinks to 100.
    if (w / h > aspect)
      w = h * aspect;
    else
      h = w / aspect;
    r = {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
  }
  const Transform& t = image.transform();
  const UiTransform xf(t.position().xy(), t.rotation(), mapping_);
  // A plain rectangle can take the lighter colour directly; art gets a white silhouette over it
  // further down.
  if (!art && pressed) color = Lerp(color, Color::White().WithAlpha(color.a), kPressedLight);
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (image.fillMethod != Image::Fill::None && fill <= 0) return;

  auto submit = [&](SDL_Texture* texture, SDL_Color c) {
    if (image.fillMethod == Image::Fill::Radial && fill < 1) {
      const bool hidden = uiClip_ && (r.xMax <= uiClip_->xMin || r.xMin >= uiClip_->xMax || r.yMax <= uiClip_->yMin ||
                                      r.yMin >= uiClip_->yMax);
      if (!hidden) SubmitRadial(ui_, texture, r, fill, xf, c);
      return;
    }
    // The single triangle cannot be cut, so with a clip or a fill the wedge goes through the grid
    // like other art.
    if (art && art->wedge && image.fillMethod == Image::Fill::None && !uiClip_) {
      SubmitWedge(ui_, texture, r, xf, c);
      return;
    }
    Grid g = MakeGrid(r, art, t.lossyScale().xy());
    if (image.fillMethod == Image::Fill::Horizontal) Grid::Cut(g.xs, g.us, r.xMin + fill * r.width(), true);
    if (image.fillMethod == Image::Fill::Vertical) Grid::Cut(g.ys, g.vs, r.yMin + fill * r.height(), false);
    if (!uiClip_ || g.ClipTo(*uiClip_)) g.Submit(ui_, texture, xf, c);
  };
  submit(art ? art->texture : nullptr, ToSdl(color));
  // The silhouette goes through the same `submit`, so it gets the same shape, fill and clip as the
  // art under it.
  if (pressed && art)
    if (SDL_Texture* light = textures_.Silhouette(image.sprite))
      submit(light, ToSdl(Color::White().WithAlpha(color.a * kPressedLight)));
}

// ---------------------------------------------------------------- text

void Renderer::RequestFor(const Label& label, const RectTransform* rect, const InputField* field,
                          TextRequest& req) const {
  req.text = label.text;
  req.rich = label.richText;
  req.font = label.font;
  req.bold = label.bold;
  req.size = static_cast<float>(label.fontSize);
  // Alpha is left out and applied when the raster is drawn, so a fading label is not rasterised
  // again.
  req.color = label.color.WithAlpha(1);
  // Without wrapping the box does not matter, and zeros keep a change of its size from causing a
  // new raster.
  req.wrapWidth = label.wrap && rect ? rect->size.x : 0;
  req.boxHeight = label.wrap && rect ? rect->size.y : 0;
  req.alignment = label.alignment;
  req.lineSpacing = label.lineSpacing;
  req.scale = mapping_.scale();
  // Only the field's own text shows the composition. Others must clear it, because the request
  // object is shared and may still hold the last label's.
  if (field && field->textComponent.get() == &label)
    req.composition = field->composition;
  else
    req.composition.clear();
}

const TextRaster& Renderer::RasterFor(const Label& label, const RectTransform* rect, const InputField* field) {
  // One request kept for every label: its strings keep their room from frame to frame.
  RequestFor(label, rect, field, request_);
  LabelRaster& entry = labels_[&label];
  // The last test catches a new label at the address of a destroyed one, whose entry is still in
  // the map.
  if (!entry.raster || entry.request != request_ || entry.label.get() != &label) {
    entry.label = Ref<Label>(const_cast<Label*>(&label));
    entry.raster = text_.Render(request_);
    entry.request = request_;
    ++rasterisations_;
  }
  return *entry.raster;
}

void Renderer::DrawLabel(const Label& label, const RectTransform* rect, float alpha) {
  auto* field = label.object().GetComponentInParent<InputField>();
  // The placeholder gives way as soon as something is being composed, though the field's text may
  // still be empty.
  if (field && field->placeholder.get() == &label && !field->composition.empty()) return;
  const float a = label.color.a * alpha;
  if (a <= 0 || mapping_.scale() <= 0) return;
  const TextRaster& raster = RasterFor(label, rect, field);
  const Transform& t = label.transform();
  const Vec3 scale = t.lossyScale();
  // Turns raster pixels into canvas units: at a mapping scale of 2, a raster 300 pixels wide
  // covers 150 units.
  const float sx = std::abs(scale.x) / mapping_.scale(), sy = std::abs(scale.y) / mapping_.scale();
  // A label without a rect gets an empty one at its position, so its alignment places the text
  // around that point.
  const Rect r = rect ? rect->CanvasRect() : Rect{t.position().x, t.position().y, t.position().x, t.position().y};
  const float w = raster.width * sx, h = raster.height * sy;
  // Alignments count in rows of three from the top left: 4 is column 1 and row 1, the middle.
  const int column = static_cast<int>(label.alignment) % 3, row = static_cast<int>(label.alignment) / 3;
  const float x0 = column == 0 ? r.xMin : column == 1 ? (r.xMin + r.xMax - w) / 2 : r.xMax - w;
  const float top = row == 0 ? r.yMax : row == 1 ? (r.yMin + r.yMax + h) / 2 : r.yMin + h;
  const UiTransform xf(t.position().xy(), t.rotation(), mapping_);
  // White, because the raster already holds the text's colours; only the alpha is added here.
  const SDL_Color tint{255, 255, 255, ToSdl(Color::White().WithAlpha(a)).a};
  // Submitted before the text, so the highlight lies behind it.
  if (field && field->focused && field->allSelected() && field->textComponent.get() == &label) {
    const Grid selection{{x0, x0 + w}, {0, 1}, {top, top - h}, {0, 1}};
    selection.Submit(ui_, nullptr, xf, ToSdl(kSelection.WithAlpha(kSelection.a * a)));
  }
  if (raster.texture) {
    Grid g{{x0, x0 + w}, {0, 1}, {top, top - h}, {0, 1}};
    if (!uiClip_ || g.ClipTo(*uiClip_)) g.Submit(ui_, raster.texture, xf, tint);
  }
  if (field && field->focused && field->textComponent.get() == &label) {
    // The caret is given in raster pixels from the top left with y down, so it is subtracted from
    // `top`.
    const float cx = x0 + raster.caret.x * sx, cy = top - raster.caret.y * sy, ch = raster.caretHeight * sy;
    const Vec2 p = xf({cx, cy}), q = xf({cx, cy - ch});
    // Set in the dark part of the blink too, so the rectangle does not come and go with the caret.
    caretRect_ = SDL_Rect{static_cast<int>(p.x), static_cast<int>(p.y), 1, static_cast<int>(q.y - p.y)};
    // Lit for the first 0.55 of each second, on a clock that ignores time scaling.
    if (std::fmod(engine_.time().unscaledTime, 1.0) < 0.55) {
      // A font size of 56 gives 4 units; at 28 and below it stays 2, so the caret does not get too
      // thin to see.
      const float width = std::max(2.0f, label.fontSize / 14.0f) * std::abs(scale.x);
      Color c = label.color;
      c.a = a;
      const Grid caret{{cx, cx + width}, {0, 1}, {cy, cy - ch}, {0, 1}};
      caret.Submit(ui_, nullptr, xf, ToSdl(c));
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
  // Fades in over 0.2 seconds and out over the last 0.4, whichever is lower: half visible at 0.1
  // and again at 2.4.
  const float alpha = std::clamp(std::min({t / 0.2f, (kNoticeSeconds - t) / 0.4f}), 0.0f, 1.0f);
  TextRequest req;
  req.text = notice_->text;
  req.rich = false;
  req.font = notice_->font;
  req.size = 34;
  req.color = look_.noticeText;
  req.scale = mapping_.scale();
  // The request holds the mapping's scale, so a resize during the notice renders its text again;
  // otherwise one raster serves all its frames.
  if (!notice_->raster || notice_->request != req) {
    notice_->raster = text_.Render(req);
    notice_->request = req;
  }
  const TextRaster& raster = *notice_->raster;
  const float w = raster.width / mapping_.scale(), h = raster.height / mapping_.scale();
  // Along the top edge of the view, where screens keep no controls.
  const Vec2 centre{0, kCanvasHeight / 2 - kNoticeMargin - h / 2 - kNoticePad.y};
  const UiTransform xf(centre, 0, mapping_);
  // The panel's top edge comes out at kCanvasHeight / 2 - kNoticeMargin whatever the height of the
  // text, so longer notices grow downwards.
  const Rect panel{centre.x - w / 2 - kNoticePad.x, centre.y - h / 2 - kNoticePad.y, centre.x + w / 2 + kNoticePad.x,
                   centre.y + h / 2 + kNoticePad.y};
  // Without board art the text is drawn alone.
  if (const ArtTexture* art = look_.noticeBoard.empty() ? nullptr : textures_.Get(look_.noticeBoard))
    MakeGrid(panel, art, {1, 1}).Submit(ui_, art->texture, xf, ToSdl(Color::White().WithAlpha(alpha)));
  if (raster.texture) {
    const Grid g{{-w / 2, w / 2}, {0, 1}, {centre.y + h / 2, centre.y - h / 2}, {0, 1}};
    g.Submit(ui_, raster.texture, xf, ToSdl(Color::White().WithAlpha(alpha)));
  }
}

}  // namespace engine::sdl
