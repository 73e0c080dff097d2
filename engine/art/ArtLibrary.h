// Procedural art by id. Scene content may add its own drawings; the front end turns a drawing into a texture
// the first time a sprite or image names its id. A file assets/art/<id>.svg or .png, when present, wins over
// a drawing of the same id.
// The built-in drawings are white particles for tinting: fx/circle (disc), fx/glow (soft glow), fx/spark (bright
// point with a halo), fx/star (four-pointed twinkle), fx/streak (a bright head on the right trailing a fading tail
// to the left, inside a wedge).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/Pixmap.h"

namespace engine::art {

struct ArtSpec {
  int width = 64, height = 64;  // pixels of the drawing
  // Nine-slice inset in drawing pixels: UI images keep their corners unstretched. 0 stretches the whole drawing.
  float border = 0;
  // Drawing pixels per reference-canvas pixel, which sets how large a nine-slice border appears.
  float density = 1;
  std::function<void(Pixmap&)> draw;
  // Large drawings are kept in the art cache between runs under this version, which must be raised whenever the
  // drawing's pixels change. 0: drawn anew every run.
  uint32_t cacheVersion = 0;
  // Nothing shows outside the triangle from the middle of the left edge to the two right corners: sprites and
  // images of it are drawn as that one triangle, half the quad's pixels and triangles.
  bool wedge = false;
};

class ArtLibrary {
 public:
  // Starts with the built-in drawings.
  ArtLibrary();

  // Adds or replaces a drawing.
  void Register(std::string id, ArtSpec drawing);
  const ArtSpec* Find(std::string_view id) const;
  std::vector<std::string> Ids() const;
  // Changes whenever a drawing is registered, so caches of drawn textures know to start again.
  uint64_t revision() const { return revision_; }
  // The drawings the first frames show, which the front end starts drawing as it opens.
  void DrawAtStart(std::vector<std::string> ids) { atStart_ = std::move(ids); }
  const std::vector<std::string>& atStart() const { return atStart_; }

 private:
  std::map<std::string, ArtSpec, std::less<>> drawings_;
  uint64_t revision_ = 0;
  std::vector<std::string> atStart_;
};

// The process-wide library.
ArtLibrary& Art();

// Registers the built-in drawings listed at the top.
void AddBuiltinArt(ArtLibrary& library);

}  // namespace engine::art
