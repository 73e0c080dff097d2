// Routes the primary pointer each frame: the top-most interactable widget takes a press; a press that misses
// the UI reaches the front-most world collider. Also owns text-entry focus.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FrameSystem.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Widgets.h"

namespace engine {

class Camera;

class InputSystem : public FrameSystem {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;

  Pointer& pointer() { return pointer_; }
  void RunPhase(Phase phase) override;

  // The UI object the canvas point would hit (top-most graphic that catches presses), or null.
  Object* HitUi(Vec2 canvasPoint) const;
  // The UI object under the pointer this frame (worked out once a frame, for hover effects).
  Object* HoveredUi() const;
  // The front-most world collider at the canvas point, or null.
  Object* HitWorld(Vec2 canvasPoint) const;
  // Where an object appears in canvas coordinates (UI rect centre, or its world position through the camera).
  std::optional<Vec2> CanvasPositionOf(const Object& object) const;

  InputField* focused() const { return focused_.get(); }
  void Focus(InputField* field);
  // Text from the keyboard or input method goes to the focused field.
  void TypeText(const std::string& utf8);
  void SetComposition(const std::string& utf8);
  void Backspace();
  void SubmitFocused();

  Camera* mainCamera() const;

  // The platform's "go back one screen" (Esc on the desktop); seen for one frame, the one after it came. A
  // focused text field takes it first: the field loses focus, and the back counts as taken.
  void QueueBack() { backQueued_ = true; }
  bool backThisFrame() const { return back_; }
  // What sees this frame's back and has a screen to go back from takes it; a back no one took is the
  // platform's own again (in the browser, the page's history goes back past the game).
  void TakeBack() { backTaken_ = true; }
  bool backUntaken() const { return back_ && !backTaken_; }

 private:
  void DispatchUi();
  void DispatchColliders();

  Engine& engine_;
  Pointer pointer_;
  Ref<Selectable> pressedControl_;
  Ref<InputField> focused_;
  mutable uint64_t hoverFrame_ = 0;
  mutable Vec2 hoverPoint_{};
  mutable Ref<Object> hovered_;
  bool backQueued_ = false, back_ = false, backTaken_ = false;
};

// The input system of the current engine.
InputSystem& Input();

}  // namespace engine
