/*
 * Puts together scene objects from a name, a place and a size, and returns the object or component
 * the caller goes on to set. Place underlies the UI builders, giving an object its local position
 * and a sized RectTransform. The larger widgets are made of the simple ones: a button holds a
 * label, an input field two labels, a slider its images, with a Ref wherever the component must
 * reach the part. Caption finds a button's label by type and not by name, which is what lets
 * HeldCaption rename it.
 */
#include "scenes/Build.h"

#include <algorithm>

#include "text/Language.h"

namespace scenes {

namespace {

constexpr float kCaptionMargin = 14;  // canvas units between a button's caption and its sides

}  // namespace

using namespace engine;

Camera& AddCamera(Scene& scene) {
  Object& o = scene.CreateRoot("Main Camera");
  o.transform().localPosition = {0, 0, -10};
  auto& cam = o.AddComponent<Camera>();
  cam.background = palette::kSkyTop;
  return cam;
}

Object& AddCanvas(Scene& scene, std::string name, int sortingOrder) {
  Object& o = scene.CreateRoot(std::move(name));
  o.AddComponent<Canvas>().sortingOrder = sortingOrder;
  Place(o, {0, 0}, {1920, 1080});
  return o;
}

// Can be called again on the same object: a RectTransform already there is resized, not doubled.
// The local z becomes 0.
RectTransform& Place(Object& o, Vec2 position, Vec2 size) {
  o.transform().localPosition = {position.x, position.y, 0};
  auto* rt = o.GetComponent<RectTransform>();
  if (!rt) rt = &o.AddComponent<RectTransform>();
  rt->size = size;
  return *rt;
}

Image& AddImage(Object& parent, std::string name, Vec2 position, Vec2 size, std::string sprite, Color color) {
  Object& o = parent.AddChild(std::move(name));
  Place(o, position, size);
  auto& image = o.AddComponent<Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  return image;
}

Label& AddLabel(Object& parent, std::string name, Vec2 position, Vec2 size, std::string text, int fontSize,
                Color color) {
  Object& o = parent.AddChild(std::move(name));
  Place(o, position, size);
  auto& label = o.AddComponent<Label>();
  label.text = std::move(text);
  label.font = std::string(::text::JP_FONT);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

Button& AddButton(Object& parent, std::string name, Vec2 position, Vec2 size, std::string caption, int fontSize) {
  Object& o = parent.AddChild(std::move(name));
  // Set before MakeButton, which reads the position back from the transform.
  o.transform().localPosition = {position.x, position.y, 0};
  return MakeButton(o, size, std::move(caption), fontSize);
}

// Keeps the object's x and y. The caption gets the width less both margins: 200 leaves 172, and a
// button narrower than 28 leaves 0 and not a negative width.
Button& MakeButton(Object& o, Vec2 size, std::string caption, int fontSize) {
  Place(o, {o.transform().localPosition.x, o.transform().localPosition.y}, size);
  o.AddComponent<Image>().sprite = "ui/button";
  auto& button = o.AddComponent<Button>();
  // The caption keeps clear of the border; a word wider than that shrinks to fit.
  AddLabel(o, "Text", {0, 0}, {std::max(0.0f, size.x - 2 * kCaptionMargin), size.y}, std::move(caption), fontSize);
  return button;
}

// The result is dereferenced unchecked, so the button must have a label beneath it.
Label& Caption(Button& button) { return *button.object().GetComponentInChildren<Label>(true); }

Label& HeldCaption(Button& button, std::string fieldName) {
  Label& caption = Caption(button);
  caption.object().SetName(std::move(fieldName));
  return caption;
}

std::string IndexedName(std::string_view field, int index) { return std::string(field) + std::to_string(index); }

InputField& AddInputField(Object& parent, std::string name, Vec2 position, Vec2 size, std::string textName,
                          std::string placeholder, int fontSize) {
  Image& box = AddImage(parent, std::move(name), position, size, "ui/bar_back");
  auto& field = box.object().AddComponent<InputField>();
  // A box of 400x60 leaves 360x50. Both labels share this area, so typed text stands where the
  // placeholder stood.
  const Vec2 inner{size.x - 40, size.y - 10};
  field.textComponent = Ref<Label>(AddLabel(box.object(), std::move(textName), {0, 0}, inner, "", fontSize));
  field.placeholder = Ref<Label>(AddLabel(box.object(), "Placeholder", {0, 0}, inner, std::move(placeholder), fontSize,
                                          palette::kText.WithAlpha(0.4f)));
  return field;
}

Slider& AddSlider(Object& parent, std::string name, Vec2 position, Vec2 size, bool withHandle) {
  Image& track = AddImage(parent, std::move(name), position, size, "ui/bar_back");
  auto& slider = track.object().AddComponent<Slider>();
  // As large as the whole track; the horizontal fill, not the size, decides how much of it shows.
  Image& fill = AddImage(track.object(), "Fill", {0, 0}, size, "ui/bar_fill");
  fill.fillMethod = Image::Fill::Horizontal;
  // The fill covers the track, so it must let the pointer through to the object that has the
  // Slider.
  fill.raycastTarget = false;
  slider.fillImage = Ref<Image>(fill);
  if (withHandle) {
    // A square 1.6 times the track's height, so it stands out above and below: a track 20 high
    // gets a handle of 32.
    Image& handle = AddImage(track.object(), "Handle", {0, 0}, {size.y * 1.6f, size.y * 1.6f}, "ui/knob");
    slider.handle = Ref<RectTransform>(handle.object().GetComponent<RectTransform>());
  }
  slider.SetValueWithoutNotify(0);
  return slider;
}

// Unlike the UI builders this adds no RectTransform: the size goes to the renderer, and the
// position keeps its z.
SpriteRenderer& AddSprite(Object& parent, std::string name, Vec3 position, std::string sprite, Vec2 size,
                          int sortingOrder, Color color) {
  Object& o = parent.AddChild(std::move(name));
  o.transform().localPosition = position;
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.sprite = std::move(sprite);
  sr.size = size;
  sr.sortingOrder = sortingOrder;
  sr.color = color;
  return sr;
}

}  // namespace scenes
