/*
 * Clamps and filters what reaches the controls and keeps their linked graphics in step. Slider and
 * text edits store the new value, update the display and only then invoke the change listeners, so
 * a listener sees the widget already up to date. New characters enter a field only through Accept,
 * and Refresh redraws it after an edit.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/RichText.h"
#include "textrules/Utf8.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && GroupInteractable(object()); }

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = std::clamp(v, minValue, maxValue);
  // Equal limits give 0 instead of a division by zero. With limits 0 and 10, a value of 7.5 gives
  // 0.75.
  const float t = maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
  if (auto* fill = fillImage.get()) fill->fillAmount = t;
  if (auto* h = handle.get()) {
    // Measured from the pivot: t 0.75, pivot 0.5 and width 200 put the handle at x = 50.
    if (auto* rt = object().GetComponent<RectTransform>())
      h->transform().localPosition.x = (t - rt->pivot.x) * rt->size.x;
  }
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping, so pushing past a limit already reached notifies nobody.
  if (value_ != before) onValueChanged.Invoke(value_);
}

bool InputField::Accept(char32_t ch) {
  if (characterFilter && !characterFilter(ch)) {
    onRefused.Invoke(ch);
    return false;
  }
  // Reaching the limit refuses silently; onRefused hears only of the filter.
  return characterLimit <= 0 || textrules::CountCodePoints(text_) < static_cast<size_t>(characterLimit);
}

void InputField::Refresh() {
  if (auto* label = textComponent.get()) label->text = RichText::Literal(text_);
  if (auto* ph = placeholder.get()) ph->object().SetActive(text_.empty() && composition.empty());
}

void InputField::SetText(const std::string& text) {
  std::string accepted;
  // From here `accepted` holds the old text, and text_ grows from empty so that Accept counts only
  // the new characters.
  std::swap(text_, accepted);
  for (char32_t ch : textrules::DecodeUtf8(text))
    if (Accept(ch)) textrules::AppendUtf8(text_, ch);
  Refresh();
  if (text_ != accepted) onValueChanged.Invoke(text_);
}

void InputField::ReplaceSelection() {
  if (!std::exchange(allSelected_, false)) return;
  text_.clear();
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::Type(const std::string& utf8) {
  for (char32_t ch : textrules::DecodeUtf8(utf8)) {
    // Tested before Accept, so a filtered character leaves the selection alone, while a valid one
    // finds room even in a full field. Listeners hear the empty text first, then the new
    // character.
    if (allSelected_ && (!characterFilter || characterFilter(ch))) ReplaceSelection();
    if (!Accept(ch)) continue;
    textrules::AppendUtf8(text_, ch);
    Refresh();
    onValueChanged.Invoke(text_);
  }
}

void InputField::Backspace() {
  if (allSelected_) return ReplaceSelection();
  if (text_.empty()) return;
  // Removes a whole code point, never a single byte of a multi-byte character.
  auto cps = textrules::DecodeUtf8(text_);
  cps.pop_back();
  text_ = textrules::EncodeUtf8(cps);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::Submit() {
  focused = false;
  allSelected_ = false;
  composition.clear();
  Refresh();
  onEndEdit.Invoke(text_);
}

void Animator::SetTrigger(const std::string& trigger) {
  last_ = trigger;
  if (auto it = bindings_.find(trigger); it != bindings_.end()) {
    auto fn = it->second;  // the binding may rebind
    fn();
  }
}

}  // namespace engine
