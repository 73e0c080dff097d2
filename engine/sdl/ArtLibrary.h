// Procedural art by id. Scene content may add its own drawings; the front end turns a drawing into a texture
// the first time a sprite or image names its id. A file assets/art/<id>.svg or .png, when present, wins over
// a drawing of the same id.
//
// Built-in ids (see BuiltinArt.cpp):
//   hex/cell        pointy-top hexagon filling its box (width : height = 0.866 : 1), white with a soft inner
//                   bevel lit from the top left; tint it with the cell colour
//   hex/frame_back  flat white hexagon, same box; drawn slightly larger than a cell behind it
//   hex/frame_rim   thin white hexagonal rim, same box
//   ui/panel        board: rounded rectangle (radius 16 px), navy #141a3d, 3 px warm outline #f3d38a; nine-slice
//   ui/button       button face: like the panel with a faint sheen at the top; nine-slice
//   ui/round        white rounded rectangle (radius 16 px) for tinting; nine-slice
//   ui/bar_back     progress or volume track: dark pill with a warm outline; nine-slice
//   ui/bar_fill     warm gold pill that sits inside the track; nine-slice, meant for horizontal fill
//   ui/knob         cream disc with a warm outline (slider handle)
//   fx/circle       white disc
//   fx/glow         soft white radial glow
//   fx/spark        bright point with a halo
//   fx/star         four-pointed twinkle
//   bg/sky          the night sky: gradient #0b1030 to #27336b with a faint glow #3b3f7a low in the middle
//   bg/stars        a scatter of small white and pale yellow stars on transparency (16:9)
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/Pixmap.h"

namespace engine::sdl {

struct ArtSpec {
  int width = 64, height = 64;  // pixels of the drawing
  // Nine-slice inset in drawing pixels: UI images keep their corners unstretched. 0 stretches the whole drawing.
  float border = 0;
  // Drawing pixels per reference-canvas pixel, which sets how large a nine-slice border appears.
  float density = 1;
  std::function<void(Pixmap&)> draw;
};

class ArtLibrary {
 public:
  // Starts with the built-in drawings.
  ArtLibrary();

  // Adds or replaces a drawing.
  void Register(std::string id, ArtSpec spec);
  const ArtSpec* Find(std::string_view id) const;
  std::vector<std::string> Ids() const;
  // Changes whenever a drawing is registered, so caches of drawn textures know to start again.
  uint64_t revision() const { return revision_; }

 private:
  std::map<std::string, ArtSpec, std::less<>> specs_;
  uint64_t revision_ = 0;
};

// The process-wide library.
ArtLibrary& Art();

// Registers the built-in drawings listed above.
void AddBuiltinArt(ArtLibrary& library);

}  // namespace engine::sdl
