// Textures for art ids: a file assets/art/<id>.png or .svg when there is one, else the id's procedural
// drawing. Made on first use and kept; a pressed control also asks for a white silhouette of its art. Art asked
// for ahead is drawn or read by the art workers, which the textures share with whoever asked before them. While
// files are still arriving (a package the browser fetches after the start), art with neither a file nor a
// drawing is not missing yet but awaited.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/sdl/ArtWorkers.h"

namespace engine::sdl {

struct ArtTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // texture pixels
  float border = 0;           // nine-slice inset in texture pixels
  float density = 1;          // texture pixels per reference-canvas pixel
  bool opaque = false;        // no transparent pixel: drawn without blending when its tint is opaque
  // For large art that is mostly transparent (a star field), the tiles that hold anything; drawing only those
  // saves filling the whole screen. Empty when the art is drawn whole.
  std::vector<SDL_Rect> tiles;
  bool wedge = false;  // drawn as one triangle (art::ArtSpec::wedge)
};

class Textures {
 public:
  Textures(SDL_Renderer* renderer, std::filesystem::path artDir, ArtWorkers& workers);
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  // Null (logged once) when the id names no file and no drawing.
  const ArtTexture* Get(std::string_view id);
  // Starts making the id's drawing on a worker thread, for a Get to come.
  void Request(std::string_view id);
  // The same for art that a scene's first frame does not show. Without worker threads it is not made before the
  // scene shows but afterwards, one a frame (MakeOneLater), or by the frame that first draws it.
  void RequestLater(std::string_view id);
  // Makes the texture of the oldest art left for later, if any.
  void MakeOneLater();
  // The same before there are textures: asks the workers for the id's picture file or else its drawing.
  static bool Request(ArtWorkers& workers, const std::filesystem::path& artDir, std::string_view id);
  // Turns every requested drawing into its texture, waiting for those still being drawn.
  void UploadRequested();
  // The art in white with its own alpha, for lightening.
  SDL_Texture* Silhouette(std::string_view id);

  // Files are arriving: art that is not there yet is looked for again on each use, not remembered as missing.
  void AwaitFiles() { awaitingFiles_ = true; }
  // They have arrived: what was awaited is read from now on, and what is still absent is missing.
  void FilesArrived();
  // Whether art asked for ahead waits for the files.
  bool awaiting() const { return awaitingFiles_ && !awaited_.empty(); }

 private:
  struct Entry {
    ArtTexture art;
    SDL_Texture* silhouette = nullptr;
    bool missing = false;
  };
  struct Loaded {
    art::Pixmap pixels{0, 0};
    std::optional<art::AlphaScan> alpha;  // when the workers read it with the pixels
  };
  // The art's pixels, with its nine-slice data in `meta`; nothing when there is none.
  std::optional<Loaded> Load(std::string_view id, ArtTexture& meta);
  // Makes and keeps the texture of the pixels; nothing: the id has nothing to draw.
  const ArtTexture* Keep(std::string_view id, std::optional<Loaded> loaded, ArtTexture meta);
  // The pixels of a PNG or SVG file; safe on any thread.
  static std::optional<art::Pixmap> ReadPicture(const std::filesystem::path& file);
  // A surface showing the pixels without a copy.
  static SDL_Surface* View(art::Pixmap& pixels);
  SDL_Texture* Upload(SDL_Surface* surface) const;
  void Clear();
  void Refresh();

  SDL_Renderer* renderer_;
  std::filesystem::path artDir_;
  std::map<std::string, Entry, std::less<>> entries_;
  uint64_t revision_;
  ArtWorkers& workers_;
  bool cacheTold_ = false;              // a failed write to the art cache was logged
  std::vector<std::string> requested_;  // asked for ahead and not made into textures yet
  std::vector<std::string> later_;      // asked for later and not made yet
  bool awaitingFiles_ = false;
  std::vector<std::string> awaited_;  // asked for ahead while its file has not arrived
};

}  // namespace engine::sdl
