/*
 * Turns queued pointer events and back requests into calls on widgets and colliders, in three
 * phases of a frame. The Input phase applies the pointer's queue and latches the back request,
 * UiPress hit-tests the canvases and drives the held control, and ColliderTaps gives the press to
 * the world unless UiPress marked it as over the UI. The phases rely on that order, because each
 * reads state the earlier ones left in the pointer.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <utility>

#include "engine/input/Colliders.h"
#include "engine/render/Sprite.h"

namespace engine {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
  engine_.Provide<InputSystem>(this);
  engine_.AddSystem(this);
}

InputSystem::~InputSystem() {
  engine_.RemoveSystem(this);
  engine_.Provide<InputSystem>(nullptr);
}

InputSystem& Input() { return Engine::Get().Require<InputSystem>(); }

Camera* InputSystem::mainCamera() const { return MainCamera(engine_); }

void InputSystem::RunPhase(Phase phase) {
  switch (phase) {
    case Phase::Input:
      pointer_.BeginFrame();
      // Latches the request for one frame: the next Input phase overwrites it with false unless
      // another was queued. Two requests queued between frames count as one.
      back_ = std::exchange(backQueued_, false);
      backTaken_ = false;
      // Going back while typing leaves the field first (ending its edit), not the screen.
      if (back_ && focused_) {
        Focus(nullptr);
        backTaken_ = true;
      }
      break;
    case Phase::UiPress: DispatchUi(); break;
    case Phase::ColliderTaps: DispatchColliders(); break;
    default: break;
  }
}

namespace {
struct CanvasEntry {
  Canvas* canvas;
  size_t order;
};
}  // namespace

// Tries the canvases front to back and returns the top-most hit of the first canvas that has one,
// so a canvas further back is reached only where those before it let the point through.
Object* InputSystem::HitUi(Vec2 p) const {
  std::vector<CanvasEntry> canvases;
  for (Canvas* c : Canvas::All()) {
    const Object& o = c->object();
    const Scene* scene = o.scene();
    if (scene && scene->engine() == &engine_ && scene->live() && c->enabled && !c->destroyed() && !o.destroyed() &&
        o.activeInHierarchy())
      canvases.push_back({c, canvases.size()});
  }
  // Later canvases of equal order draw on top.
  std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    // Front-most first: canvases found with orders 0, 5, 5 are tried third, second, first.
    return a.canvas->sortingOrder > b.canvas->sortingOrder ||
           (a.canvas->sortingOrder == b.canvas->sortingOrder && a.order > b.order);
  });
  for (const auto& entry : canvases) {
    // Pre-order walk; the last hit in draw order is the top-most.
    Object* hit = nullptr;
    std::vector<Object*> stack{&entry.canvas->object()};
    while (!stack.empty()) {
      Object* o = stack.back();
      stack.pop_back();
      // Skipped before its children are pushed, so an inactive object hides its whole subtree.
      if (!o->activeSelf() || o->destroyed()) continue;
      // Pushed last to first so that they pop first to last, which keeps the walk in draw order.
      // This comes before the graphic test, so children of an object that catches no presses are
      // still tried.
      for (size_t i = o->children().size(); i-- > 0;) stack.push_back(o->children()[i].get());
      auto* g = o->GetComponent<UiGraphic>();
      if (!g || !g->enabled || !g->raycastTarget) continue;
      auto* rt = o->GetComponent<RectTransform>();
      if (rt && rt->CanvasRect().Contains(p) && GroupBlocksRaycasts(*o)) hit = o;
    }
    if (hit) return hit;
  }
  return nullptr;
}

Object* InputSystem::HoveredUi() const {
  const uint64_t frame = engine_.time().frameCount;
  // The cached answer holds for one frame and one pointer position; UI that moves after the first
  // call in a frame shows in the result from the next frame.
  if (hoverFrame_ != frame || !(hoverPoint_ == pointer_.position())) {
    hoverFrame_ = frame;
    hoverPoint_ = pointer_.position();
    hovered_ = Ref<Object>(HitUi(hoverPoint_));
  }
  return hovered_.get();
}

Object* InputSystem::HitWorld(Vec2 p) const {
  Camera* cam = mainCamera();
  if (!cam) return nullptr;
  const Vec3 world = cam->CanvasToWorld(p);
  Object* best = nullptr;
  float bestZ = 0;
  engine_.ForEachLiveObject([&](Object& o) {
    if (o.destroyed() || !o.activeInHierarchy()) return;
    auto* col = o.GetComponent<PolygonCollider>();
    if (!col || !col->enabled || !col->Contains(world)) return;
    const float z = o.transform().position().z;
    if (!best || z <= bestZ) {  // nearer the camera (smaller z), later wins ties
      best = &o;
      bestZ = z;
    }
  });
  return best;
}

// Inside a canvas a position is already in canvas units; anything else, even a RectTransform
// without a canvas above it, goes through the camera, and without a camera there is no answer.
std::optional<Vec2> InputSystem::CanvasPositionOf(const Object& object) const {
  if (auto* rt = object.GetComponent<RectTransform>(); rt && object.GetComponentInParent<Canvas>())
    return rt->CanvasRect().Center();
  if (object.GetComponentInParent<Canvas>()) return object.transform().position().xy();
  if (Camera* cam = mainCamera()) return cam->WorldToCanvas(object.transform().position());
  return std::nullopt;
}

void InputSystem::Focus(InputField* field) {
  InputField* old = focused_.get();
  if (old == field) return;
  // Set before the old field submits, so code run by Submit already sees the new focus.
  focused_ = Ref<InputField>(field);
  if (old) old->Submit();  // focus loss ends editing
  if (field) {
    field->focused = true;
    if (field->selectAllOnFocus) field->SelectAll();
  }
}

void InputSystem::DispatchUi() {
  if (pointer_.pressedThisFrame()) {
    Object* hit = HitUi(pointer_.position());
    // Any hit counts, even a plain panel or a disabled button, so these too keep the press from
    // the world.
    pointer_.SetOverUi(hit != nullptr);
    // Looks up the parents, so a press on a label inside a button presses the button.
    Selectable* control = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
    if (control && !control->IsInteractable()) control = nullptr;
    auto* field = dynamic_cast<InputField*>(control);
    // The field is null for a press on anything but an interactable input field, so pressing
    // elsewhere ends typing.
    Focus(field);
    pressedControl_ = Ref<Selectable>(control);
    if (control) control->pressed = true;
  }
  Selectable* held = pressedControl_.get();
  if (auto* slider = dynamic_cast<Slider*>(held); slider && (pointer_.held() || pointer_.pressedThisFrame())) {
    if (auto* rt = slider->object().GetComponent<RectTransform>()) {
      const Rect r = rt->CanvasRect();
      // A track from x 100, 200 wide, pressed at 150 gives t = 0.25, or 2 on a slider from 0 to 8.
      // Dragging past an end stays at that end, and the floor of 1 avoids dividing by a zero
      // width.
      const float t = std::clamp((pointer_.position().x - r.xMin) / std::max(1.0f, r.width()), 0.0f, 1.0f);
      slider->SetValue(Lerp(slider->minValue, slider->maxValue, t));
    }
  }
  if (pointer_.releasedThisFrame() && held) {
    held->pressed = false;
    pressedControl_.reset();
    auto* button = dynamic_cast<Button*>(held);
    if (button) {
      // Tested again at the release point: sliding off the button before letting go cancels the
      // click, while a slider's onRelease runs wherever the pointer is.
      Object* hit = HitUi(pointer_.position());
      if (hit && hit->GetComponentInParent<Selectable>() == held) button->Click();
    }
    if (auto* slider = dynamic_cast<Slider*>(held)) slider->onRelease.Invoke();
  }
}

void InputSystem::DispatchColliders() {
  if (!pointer_.pressedThisFrame() || pointer_.overUi()) return;
  Object* hit = HitWorld(pointer_.position());
  if (!hit) return;
  // Gathered as Refs first, since a handler may destroy components or change the object's list;
  // each is checked again just before its call.
  std::vector<Ref<Component>> targets;
  for (const auto& c : hit->components()) targets.emplace_back(c.get());
  for (auto& ref : targets)
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) c->OnPointerDown();
}

void InputSystem::TypeText(const std::string& utf8) {
  if (auto* f = focused_.get()) {
    f->composition.clear();
    f->Type(utf8);
  }
}

void InputSystem::SetComposition(const std::string& utf8) {
  if (auto* f = focused_.get()) f->composition = utf8;
}

void InputSystem::Backspace() {
  if (auto* f = focused_.get()) f->Backspace();
}

// Submitting is losing focus: Focus(nullptr) calls the field's Submit, and does nothing when no
// field has focus.
void InputSystem::SubmitFocused() { Focus(nullptr); }

}  // namespace engine
