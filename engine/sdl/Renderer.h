// Draws the loaded scenes each frame: the main camera's world sprites (by sorting order, then hierarchy order),
// then every canvas by sorting order with its widgets in hierarchy order, then the on-screen notice.
// Also prepares the art and text of a loading scene, a few objects per frame.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/FrameSystem.h"
#include "engine/render/WindowLook.h"
#include "engine/sdl/Batcher.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/GroupPicture.h"
#include "engine/sdl/LayerCache.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/sdl/Textures.h"
#include "engine/sdl/Viewport.h"

namespace engine {
class Camera;
class Image;
class InputField;
class Label;
class RectTransform;
class SpriteGroup;
class SpriteRenderer;
}  // namespace engine

namespace engine::sdl {

class Renderer : public FrameSystem, public ScenePreparer {
 public:
  Renderer(Engine& engine, SDL_Renderer* renderer, Fonts& fonts, std::filesystem::path artDir, ArtWorkers& workers,
           WindowLook look = {});
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void RunPhase(Phase phase) override;
  void Prepare(Object& object) override;
  bool TakesWholeScenes() const override;
  bool Settled() override;

  // Draws the whole frame into the back buffer.
  void Draw();
  const CanvasMapping& mapping() const { return mapping_; }

  // A short message over everything in font `font`, fading out after a couple of seconds.
  void ShowNotice(std::string text, std::string font);
  // Rasterises every label again on its next draw (the fonts changed).
  void ForgetText() {
    labels_.clear();
    text_.Forget();
  }
  // Art files are still arriving: a loading scene whose art is not there yet waits for them (see Textures).
  void AwaitArtFiles() { textures_.AwaitFiles(); }
  void ArtFilesArrived() { textures_.FilesArrived(); }
  // Whether a loading scene waits for art files.
  bool awaitingArt() const { return textures_.awaiting(); }

  // Pixels the last frame drew, in screens (the view's area): every sprite, image, label, clear and copy.
  double screensDrawn() const { return screensDrawn_; }
  // Draw calls of the last frame.
  int drawCalls() const { return drawCalls_; }
  // How many times label text has been rasterised so far.
  size_t rasterisations() const { return rasterisations_; }
  // Where the focused input field's caret is, in drawable pixels.
  std::optional<SDL_Rect> caretRect() const { return caretRect_; }

 private:
  struct LabelRaster {
    Ref<Label> label;
    TextRequest request;
    std::unique_ptr<TextRaster> raster;
  };
  struct Notice {
    std::string text, font;
    double shownAt = 0;
    TextRequest request;
    std::unique_ptr<TextRaster> raster;
  };

  void UpdateMapping();
  std::optional<std::array<Vec2, 4>> SpriteCorners(const Camera& camera, const SpriteRenderer& sprite) const;
  // What the world's items are besides their triangles.
  struct WorldItem {
    bool coversView = false;  // opaque, unturned and over the whole view: nothing before it shows
    const SpriteGroup* group = nullptr;
    double pixels = 0;  // inside the view
  };
  void AppendSprite(const Camera& camera, const SpriteRenderer& sprite, const SpriteGroup* group);
  uint64_t Hash(size_t item) const;
  // The world's items from `first` as the layer cache sees them (a group as one) into units_ and unitStarts_.
  void GatherCacheItems(size_t first);
  // Where the run of items from `i` ends: the items of one group go together.
  size_t RunEnd(size_t i, size_t to) const;
  // Makes the pictures of the groups among world items [from, to) that cost less as pictures than drawn straight.
  void MakePictures(size_t from, size_t to);
  // Draws world items [from, to); a group made into a picture this frame is laid as that picture.
  void DrawWorldItems(size_t from, size_t to);
  // The last UI item that is a see-through black sheet over the whole view, and how much light it lets through.
  std::optional<std::pair<size_t, float>> FindVeil() const;
  void DrawUi(Object& object, float alpha);
  void DrawImage(const Image& image, const RectTransform& rect, float alpha, bool pressed);
  void DrawLabel(const Label& label, const RectTransform* rect, float alpha);
  void DrawNotice();
  // What the label asks of the text renderer; `field` is the input field above it, if any.
  void RequestFor(const Label& label, const RectTransform* rect, const InputField* field, TextRequest& req) const;
  const TextRaster& RasterFor(const Label& label, const RectTransform* rect, const InputField* field);

  Engine& engine_;
  SDL_Renderer* sdl_;
  WindowLook look_;
  Fonts& fonts_;
  Textures textures_;
  TextRenderer text_;
  Batcher batch_;
  LayerCache layer_;
  // A group's picture, kept while the group lives: laid again as it is until the group asks for a new one.
  struct KeptPicture {
    Ref<SpriteGroup> group;
    std::unique_ptr<GroupPicture> picture;
    size_t items = 0;     // how many items it was made of
    uint64_t madeAt = 0;  // the frame that made it
    uint64_t laidAt = 0;  // the last frame that laid it
  };
  // The kept picture of `group`, made empty the first time.
  KeptPicture& PictureOf(const SpriteGroup& group);
  std::vector<KeptPicture> pictures_;
  uint64_t frame_ = 0;
  std::vector<std::pair<size_t, GroupPicture*>> made_;  // this frame's pictures by the first item of their group
  DrawList world_, ui_;
  std::vector<WorldItem> worldItems_;
  // The frame's walk, kept from frame to frame for their room: world sprites and canvases found, the objects
  // still to visit, the world's items as the layer cache sees them and where each begins, the runs drawn over it.
  struct SpriteEntry {
    const SpriteRenderer* sprite;
    const SpriteGroup* group;
    int order;
  };
  std::vector<SpriteEntry> sprites_;
  std::vector<Object*> canvases_;
  std::vector<std::pair<Object*, const SpriteGroup*>> walk_;
  std::vector<LayerCache::Item> units_;
  std::vector<size_t> unitStarts_;
  std::vector<std::pair<size_t, size_t>> over_;
  TextRequest request_;
  double screensDrawn_ = 0;
  int drawCalls_ = 0;
  const Scene* drawnScene_ = nullptr;  // the active scene of the last frame drawn
  CanvasMapping mapping_;
  std::unordered_map<const Label*, LabelRaster> labels_;
  std::optional<Notice> notice_;
  size_t rasterisations_ = 0;
  std::optional<SDL_Rect> caretRect_;
  std::optional<Rect> uiClip_;  // canvas units: where the masks around the UI object being drawn let it show
};

}  // namespace engine::sdl
