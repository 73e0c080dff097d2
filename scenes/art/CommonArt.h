// The drawings every scene shares, by art id:
//   hex/cell         pointy-top hexagon filling its box (width : height = 0.866 : 1), white with a soft inner
//                    bevel lit from the top left; tint with the cell colour
//   hex/frame_back   flat white hexagon, same box (drawn slightly larger behind a cell)
//   hex/frame_rim    thin white hexagonal rim, same box
//   ui/panel         board: rounded rectangle (radius 16 px), navy with a 3 px gold outline; nine-slice
//   ui/button        button face like the panel, lighter at the top; nine-slice
//   ui/round         white rounded rectangle for tinting; nine-slice
//   ui/bar_back      track of a progress bar or slider: dark pill with a warm outline; nine-slice
//   ui/bar_fill      warm gold pill that sits inside the track; nine-slice, for horizontal fill
//   ui/knob          cream disc with a warm outline (slider handle)
//   bg/sky           night sky: from its top colour to the horizon, a faint glow low in the middle
//   bg/stars         small white and pale yellow stars on transparency, 16:9
// UI drawings are made at twice the reference resolution (density 2). The colours are the palette's (Palette.h).
#pragma once

#include "engine/art/ArtLibrary.h"

namespace scenes::art {

// Adds the drawings above once; later calls leave the library as it is.
void AddCommonArt(engine::art::ArtLibrary& art);

}  // namespace scenes::art
