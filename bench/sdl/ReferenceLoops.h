// Window loops with nothing of the game in them, each drawing a frame the way the renderer draws a part of one:
// the floor a window benchmark's frame stands on under the same GL. Each loop pumps events and presents as the
// game's loop does.
//   clear-and-present      clears the window and presents: what every frame pays
//   opaque-copy            + the whole view copied from a texture of its size, unfiltered and unblended (the
//                          layer cache's copy)
//   filtered-blended-quad  + the whole view covered by one quad of smaller art, filtered, tinted and blended
//                          (a large sprite)
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/sdl/Desktop.h"

namespace benchsdl {

struct ReferenceLoop {
  std::string name;  // the benchmark is registered as "BM_" + name
  std::string what;  // a few words for the table
};

// Registers the loops on the window; the first one is the bare loop the ratios are taken against.
std::vector<ReferenceLoop> RegisterReferenceLoops(engine::sdl::Desktop& desktop);

}  // namespace benchsdl
