// UI widgets: images, labels, buttons, sliders, text entry and animation triggers.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <class... Args>
class Event {
 public:
  void AddListener(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke(Args... args) const {
    auto copy = listeners_;  // a listener may add listeners
    for (auto& fn : copy) fn(args...);
  }
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

// A UI graphic: drawn in its RectTransform's rectangle; raycastTarget makes it catch presses.
class UiGraphic : public Graphic {
 public:
  bool raycastTarget = true;
};

class Image : public UiGraphic {
 public:
  enum class Fill { None, Horizontal, Vertical, Radial };
  std::string sprite;  // art id; empty draws a plain rectangle of the colour
  Fill fillMethod = Fill::None;
  float fillAmount = 1;
  bool preserveAspect = false;
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Text with a font id, one of the typefaces the application gives the window (empty: the default one). With
// richText on, the text may carry <size=N>, <color=#rrggbb> and <font="..."> tags; player-made parts must be
// inserted with RichText::Literal.
class Label : public UiGraphic {
 public:
  Label() { raycastTarget = false; }
  std::string text;
  std::string font;
  int fontSize = 36;
  bool richText = true;
  bool bold = false;
  bool wrap = true;
  TextAlign alignment = TextAlign::Center;
  float lineSpacing = 1;
};

// What lies under this object is drawn only inside its rectangle (a sliding page stays in its window). Art
// turned by a rotation is cut in its own unturned frame.
class RectMask : public Component {};

// Base of the controls: a control is usable when interactable and every enclosing group allows it.
class Selectable : public Component {
 public:
  bool interactable = true;
  bool IsInteractable() const;
  // Set by the input system while the pointer holds the control down.
  bool pressed = false;
};

class Button : public Selectable {
 public:
  Event<> onClick;
  // Presses the button as the pointer would: does nothing when it is not interactable.
  void Click();
};

class Slider : public Selectable {
 public:
  float minValue = 0, maxValue = 1;
  Ref<Image> fillImage;       // its fill amount follows the value
  Ref<RectTransform> handle;  // placed along the slider's width by the value
  float value() const { return value_; }
  void SetValue(float v);  // clamps; notifies when it changes
  void SetValueWithoutNotify(float v);
  Event<float> onValueChanged;
  Event<> onRelease;  // the pointer has let go of it

 private:
  float value_ = 0;
};

class InputField : public Selectable {
 public:
  int characterLimit = 0;                         // in characters (code points); 0 = no limit
  std::function<bool(char32_t)> characterFilter;  // false refuses a character
  Ref<Label> textComponent;                       // shows the text (as literal text)
  Ref<Label> placeholder;                         // shown while the text is empty
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Event<char32_t> onRefused;  // the filter refused a character that was typed or set

  const std::string& text() const { return text_; }
  // Replaces the text (after limit and filter) and notifies.
  void SetText(const std::string& text);
  // Types characters one at a time, each within limit and filter, notifying per accepted character.
  void Type(const std::string& utf8);
  void Backspace();
  void Submit();

  bool focused = false;
  std::string composition;  // text being composed by an input method, not yet committed
  bool selectAllOnFocus = false;  // taking focus selects the whole text, so typing replaces it
  // The whole text is selected: typing replaces it, a backspace clears it.
  bool allSelected() const { return allSelected_; }
  void SelectAll() { allSelected_ = !text_.empty(); }

 private:
  // Within the limit and the filter; a refusal of the filter is told to onRefused.
  bool Accept(char32_t ch);
  void Refresh();
  // Drops a selected text before an edit.
  void ReplaceSelection();
  std::string text_;
  bool allSelected_ = false;
};

// Named triggers that scene content binds to a routine or tween.
class Animator : public Component {
 public:
  void Bind(const std::string& trigger, std::function<void()> fn) { bindings_[trigger] = std::move(fn); }
  void SetTrigger(const std::string& trigger);
  const std::string& lastTrigger() const { return last_; }

 private:
  std::map<std::string, std::function<void()>> bindings_;
  std::string last_;
};

}  // namespace engine
