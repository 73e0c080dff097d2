// What a window draws that no scene holds, as the application gives it: the colour behind a scene without a
// camera, and the look of the short on-screen notice.
#pragma once

#include <string>

#include "engine/render/Color.h"

namespace engine {

struct WindowLook {
  Color sky = Color::Hex(0x000000);   // behind a scene without a camera
  std::string noticeBoard;            // art id of the notice's nine-sliced board; none when empty
  Color noticeText = Color::White();  // the notice's text
};

}  // namespace engine
