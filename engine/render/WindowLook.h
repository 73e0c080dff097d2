// What a window shows that no scene holds, as the application gives it: its title, the typefaces labels draw
// with, the colour behind a scene without a camera, and the look and words of the short on-screen notice.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A font id labels name (`Label::font`), the family it stands for in the font collections, and its name in
// rich-text <font="..."> tags (none when empty).
struct Typeface {
  std::string id;
  std::string family;
  std::string tag;
};

// A notice's text and the font id that draws it.
struct NoticeText {
  std::string text;
  std::string font;
};

// How far down from the top edge of the canvas the copied notice reaches (its margin, board and one line of
// text), in canvas units: what a screen keeps readable while the notice shows stands below it.
inline constexpr float kNoticeBand = 120;

struct WindowLook {
  std::string title;
  // The first is the default: it draws a label without a font or with an unknown one. With none, every label
  // draws with the first face of the collection.
  std::vector<Typeface> typefaces;
  Color sky = Color::Hex(0x000000);   // behind a scene without a camera
  std::string noticeBoard;            // art id of the notice's nine-sliced board; none when empty
  Color noticeText = Color::White();  // the notice's text
  // What a share that put its text on the clipboard says, asked at each share so that it can follow the
  // application's language; none: no notice.
  std::function<NoticeText()> copiedNotice;
};

}  // namespace engine
