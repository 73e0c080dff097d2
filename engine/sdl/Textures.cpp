/*
 * Turns an art id into an SDL texture and keeps the result by id, so later lookups are a map
 * search. Get drives the work: Refresh drops what was made from an older library revision, Load
 * finds the pixels, and Keep uploads and stores them. The request calls queue ids ahead;
 * UploadRequested and MakeOneLater then pass those ids to Get. Returned pointers lead into the map
 * and end when Clear runs, which Refresh does on a new revision, so they should not be held across
 * later calls.
 */
#include "engine/sdl/Textures.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include <SDL_image.h>

#include "engine/art/ArtLibrary.h"
#include "engine/core/Log.h"
#include "engine/sdl/AssetPath.h"

namespace engine::sdl {

Textures::Textures(SDL_Renderer* renderer, std::filesystem::path artDir, ArtWorkers& workers)
    : renderer_(renderer), artDir_(std::move(artDir)), revision_(art::Art().revision()), workers_(workers) {}

Textures::~Textures() { Clear(); }

void Textures::Clear() {
  // Entries hold raw texture pointers, so erasing them from the map alone would leak both
  // textures.
  for (auto& [id, e] : entries_) {
    if (e.art.texture) SDL_DestroyTexture(e.art.texture);
    if (e.silhouette) SDL_DestroyTexture(e.silhouette);
  }
  entries_.clear();
}

// Order of preference is PNG, SVG, then drawing. An unreadable PNG is logged and the search goes
// on, so a broken file can still fall back to the SVG or the drawing.
std::optional<Textures::Loaded> Textures::Load(std::string_view id, ArtTexture& meta) {
  for (const char* ext : {".png", ".svg"}) {
    const auto file = AssetFile(artDir_, id, ext);
    if (!file) continue;
    Loaded loaded;
    if (auto ahead = workers_.Take(id); ahead && ahead->pixels.width() > 0) {
      loaded = {std::move(ahead->pixels), std::move(ahead->alpha)};
    } else if (auto read = ReadPicture(*file)) {  // not read ahead, or it failed there
      loaded.pixels = std::move(*read);
    } else {
      Log::Warning("Art: cannot read " + file->string() + ": " + IMG_GetError());
      continue;
    }
    // A picture file brings no nine-slice data: border 0 and density 1, so a file 200 pixels wide
    // covers 200 canvas pixels.
    meta = ArtTexture{nullptr, loaded.pixels.width(), loaded.pixels.height(), 0, 1, false, {}};
    return loaded;
  }
  const art::ArtSpec* drawing = art::Art().Find(id);
  if (!drawing || drawing->width <= 0 || drawing->height <= 0) return std::nullopt;
  Loaded loaded;
  if (auto ahead = workers_.Take(id))
    loaded = {std::move(ahead->pixels), std::move(ahead->alpha)};
  else
    loaded.pixels = workers_.Make(std::string(id), *drawing);
  if (workers_.cache().failed() && !cacheTold_) {
    cacheTold_ = true;
    Log::Warning("Art: cannot keep drawings in " + workers_.cache().folder().string() +
                 "; they are drawn at each start");
  }
  meta = ArtTexture{nullptr, drawing->width, drawing->height, drawing->border, drawing->density, false, {}};
  meta.wedge = drawing->wedge;
  return loaded;
}

std::optional<art::Pixmap> Textures::ReadPicture(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  art::Pixmap pixels(rgba->w, rgba->h);
  // Copied row by row because SDL may pad its rows, making the pitch larger than width * 4, while
  // the pixmap's rows are packed.
  for (int y = 0; y < rgba->h; ++y)
    SDL_memcpy(&pixels.at(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
               static_cast<size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return pixels;
}

// The surface borrows the pixmap's memory, so the pixmap must outlive it. SDL_FreeSurface leaves
// borrowed pixels alone.
SDL_Surface* Textures::View(art::Pixmap& pixels) {
  return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), pixels.width(), pixels.height(), 32, pixels.width() * 4,
                                            SDL_PIXELFORMAT_RGBA32);
}

const ArtTexture* Textures::Keep(std::string_view id, std::optional<Loaded> loaded, ArtTexture meta) {
  Entry entry;
  entry.art = std::move(meta);
  if (loaded) {
    // Without a scan from the workers, the pixels are scanned here on the calling thread.
    const art::AlphaScan alpha = loaded->alpha ? std::move(*loaded->alpha) : art::ScanAlpha(loaded->pixels);
    entry.art.opaque = alpha.opaque;
    for (const art::AlphaScan::Tile& t : alpha.tiles) entry.art.tiles.push_back({t.x, t.y, t.width, t.height});
    if (SDL_Surface* surface = View(loaded->pixels)) {
      entry.art.texture = Upload(surface);
      SDL_FreeSurface(surface);
    }
  }
  // Covers both absent pixels and a failed upload. The entry is stored either way, so the warning
  // is not repeated by each Get.
  entry.missing = entry.art.texture == nullptr;
  if (entry.missing) Log::Warning("Art: nothing to draw for \"" + std::string(id) + "\"");
  const auto it = entries_.insert_or_assign(std::string(id), std::move(entry)).first;
  return it->second.missing ? nullptr : &it->second.art;
}

SDL_Texture* Textures::Upload(SDL_Surface* surface) const {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// Scene content registered new drawings since the last look: every texture and drawing is made again.
void Textures::Refresh() {
  // The queues go too, so ids asked for under the old revision must be requested again.
  if (revision_ == art::Art().revision()) return;
  Clear();
  workers_.Clear();
  requested_.clear();
  later_.clear();
  awaited_.clear();
  revision_ = art::Art().revision();
}

bool Textures::Request(ArtWorkers& workers, const std::filesystem::path& artDir, std::string_view id) {
  for (const char* ext : {".png", ".svg"})
    if (auto file = AssetFile(artDir, id, ext)) {
      // The job keeps its own copy of the path because it can run after this call returns. An
      // empty 0x0 pixmap signals a failed read, which Load recognises by its width and answers by
      // reading the file itself.
      workers.Request(std::string(id), [file = *file] { return ReadPicture(file).value_or(art::Pixmap(0, 0)); });
      return true;
    }
  const art::ArtSpec* drawing = art::Art().Find(id);
  return drawing && workers.Request(std::string(id), *drawing);
}

void Textures::Request(std::string_view id) {
  Refresh();
  if (entries_.count(id) || std::find(requested_.begin(), requested_.end(), id) != requested_.end()) return;
  if (Request(workers_, artDir_, id))
    requested_.emplace_back(id);
  else if (awaitingFiles_ && !art::Art().Find(id) && std::find(awaited_.begin(), awaited_.end(), id) == awaited_.end())
    awaited_.emplace_back(id);
}

void Textures::RequestLater(std::string_view id) {
  Refresh();
  const bool known = art::Art().Find(id) || AssetFile(artDir_, id, ".png") || AssetFile(artDir_, id, ".svg");
  if (workers_.threaded() || !known) {  // drawn meanwhile, or perhaps in files still to come
    Request(id);
    return;
  }
  if (!entries_.count(id) && std::find(later_.begin(), later_.end(), id) == later_.end()) later_.emplace_back(id);
}

void Textures::MakeOneLater() {
  Refresh();
  while (!later_.empty()) {
    const std::string id = std::move(later_.front());
    later_.erase(later_.begin());
    // A Get may have made this art meanwhile. With a and b queued and a already made, this call
    // skips a and makes b.
    if (entries_.count(id)) continue;
    Get(id);
    return;
  }
}

void Textures::FilesArrived() {
  awaitingFiles_ = false;
  awaited_.clear();
}

void Textures::UploadRequested() {
  // Taken into a local list first, since Get can reach Refresh, which clears requested_ during the
  // loop.
  const std::vector<std::string> requested = std::move(requested_);
  requested_.clear();
  for (const std::string& id : requested) Get(id);
}

const ArtTexture* Textures::Get(std::string_view id) {
  Refresh();
  if (auto it = entries_.find(id); it != entries_.end()) return it->second.missing ? nullptr : &it->second.art;
  ArtTexture meta;
  std::optional<Loaded> loaded = Load(id, meta);
  // Nothing is stored here, so the next Get searches again.
  if (!loaded && awaitingFiles_) return nullptr;  // perhaps in the files still to come
  return Keep(id, std::move(loaded), meta);
}

SDL_Texture* Textures::Silhouette(std::string_view id) {
  // A non-null Get guarantees that the entry exists, so the find below needs no check.
  if (!Get(id)) return nullptr;
  Entry& entry = entries_.find(id)->second;
  if (!entry.silhouette) {
    ArtTexture meta;
    // The pixels were not kept after the first upload, so the first silhouette of an id loads them
    // again.
    std::optional<Loaded> loaded = Load(id, meta);
    if (!loaded) return nullptr;
    art::Rgba8* p = loaded->pixels.data();
    // Alpha stays as it is: (200, 40, 0, 128) becomes (255, 255, 255, 128).
    for (size_t i = 0, n = loaded->pixels.pixels().size(); i < n; ++i) p[i].r = p[i].g = p[i].b = 255;
    SDL_Surface* surface = View(loaded->pixels);
    if (!surface) return nullptr;
    entry.silhouette = Upload(surface);
    SDL_FreeSurface(surface);
  }
  return entry.silhouette;
}

}  // namespace engine::sdl
