/*
 * Builds a fixed scene that gives the renderer a steady mix of work: two full-view background
 * sprites, tinted field cells and canvas text. The art is registered first because the sprites
 * refer to it by name, then the world-space objects are made, then the canvas with its labels.
 */
#include "bench/sdl/BenchScenes.h"

#include <cstdlib>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Widgets.h"
#include "scenes/art/CommonArt.h"

namespace benchsdl {

using namespace engine;

namespace {

void Sky(Scene& scene) {
  Object& cam = scene.CreateRoot("Main Camera");
  cam.transform().localPosition = {0, 0, -10};
  cam.AddComponent<Camera>();
  for (const char* art : {"bg/sky", "bg/stars"}) {
    auto& s = scene.CreateRoot(art).AddComponent<SpriteRenderer>();
    s.sprite = art;
    s.size = {19.2f, 10.8f};
    // Far below the field's default order, so the background stays behind the cells.
    s.sortingOrder = -100;
  }
}

Object& Canvas(Scene& scene) {
  Object& canvas = scene.CreateRoot("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<RectTransform>().size = {1920, 1080};
  return canvas;
}

Label& AddLabel(Object& parent, Vec2 at, Vec2 size, std::string text, int fontSize) {
  Object& o = parent.AddChild("Label");
  o.transform().localPosition = {at.x, at.y, 0};
  o.AddComponent<RectTransform>().size = size;
  auto& label = o.AddComponent<Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = Color::Hex(0xfff8e6);
  return label;
}

}  // namespace

void BuildFieldWithLabels(Scene& scene) {
  scenes::art::AddCommonArt(art::Art());
  Sky(scene);
  Object& field = scene.CreateRoot("Field");
  const Color colours[] = {Color::Hex(0xff4040), Color::Hex(0x40e060), Color::Hex(0x4070ff), Color::Hex(0xffe050)};
  int n = 0;
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 11 - std::abs(y - 5); ++x, ++n) {
      Object& cell = field.AddChild("Panel_" + std::to_string(x) + "_" + std::to_string(y));
      // Each cell missing from a row shifts its start by half a pitch, keeping the rows centred:
      // row 5 spans x -2.575 to 2.575, row 0 spans -1.2875 to 1.2875.
      cell.transform().localPosition = {-2.575f + 0.515f * x + 0.2575f * std::abs(y - 5), 2.1f - 0.42f * y, 0};
      auto& s = cell.AddComponent<SpriteRenderer>();
      s.sprite = "hex/cell";
      s.size = {0.5f, 0.577f};
      s.color = colours[n % 4];
    }
  Object& canvas = Canvas(scene);
  for (int i = 0; i < 60; ++i) {
    // Six columns by ten rows; the 336 by 104 pitch exceeds the 320 by 90 boxes, so they never
    // overlap.
    const float x = -840 + (i % 6) * 336.0f, y = 480 - (i / 6) * 104.0f;
    AddLabel(canvas, {x, y}, {320, 90},
             i % 2 ? "火薬 <color=#fffcaf>" + std::to_string(i) + "</color>" : "Next stage " + std::to_string(i), 32);
  }
}

}  // namespace benchsdl
