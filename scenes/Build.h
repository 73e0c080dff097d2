// Small builders the scene content uses to lay out objects: one place for how a label, an image, a button or a
// slider is put together, so every scene's widgets look and behave alike.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widgets.h"
#include "scenes/art/Palette.h"

namespace scenes {

// An orthographic camera at the origin looking at the world (half-height 5.4).
engine::Camera& AddCamera(engine::Scene& scene);
// A UI root in the 1920x1080 reference canvas.
engine::Object& AddCanvas(engine::Scene& scene, std::string name, int sortingOrder = 0);

engine::RectTransform& Place(engine::Object& o, engine::Vec2 position, engine::Vec2 size);
engine::Image& AddImage(engine::Object& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                        std::string sprite = "", engine::Color color = engine::Color::White());
engine::Label& AddLabel(engine::Object& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                        std::string text, int fontSize = 36, engine::Color color = palette::kText);
// A rounded navy button with a warm outline and a caption label child named "Text" (a caption no field holds
// keeps that name; HeldCaption names a held one after its field).
engine::Button& AddButton(engine::Object& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                          std::string caption, int fontSize = 36);
// The same button made of an existing object, where it stands (for an object a template fills).
engine::Button& MakeButton(engine::Object& o, engine::Vec2 size, std::string caption, int fontSize = 36);
// The caption label of a button AddButton or MakeButton made, whatever it is named.
engine::Label& Caption(engine::Button& button);
// That caption, named after the field that holds it (`IndexedName` for an entry of an array).
engine::Label& HeldCaption(engine::Button& button, std::string fieldName);
// The name of an object held in entry `index` of the array field `field`: ("mess", 3) is "mess3".
std::string IndexedName(std::string_view field, int index);
// A text entry: a box with the input field, the label showing its text (named `textName`) and a faint
// placeholder label "Placeholder" shown while it is empty.
engine::InputField& AddInputField(engine::Object& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                                  std::string textName, std::string placeholder, int fontSize = 36);
// A progress bar or volume slider: track, fill and (optionally) a handle.
engine::Slider& AddSlider(engine::Object& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                          bool withHandle = false);
engine::SpriteRenderer& AddSprite(engine::Object& parent, std::string name, engine::Vec3 position, std::string sprite,
                                  engine::Vec2 size, int sortingOrder = 0,
                                  engine::Color color = engine::Color::White());

}  // namespace scenes
