/*
 * Checks on each update whether the hovered UI object lies inside this one, and calls back only
 * when the answer changes.
 */
#include "scenes/Hover.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace scenes {

namespace {

bool Inside(const engine::Object* hit, const engine::Object& self) {
  for (const engine::Object* o = hit; o; o = o->parent())
    if (o == &self) return true;
  return false;
}

}  // namespace

void Hover::Update() {
  engine::Engine& e = engine::Engine::Get();
  const uint64_t frame = e.time().frameCount;
  // Zero stands for no earlier update, so the first one never counts as a return.
  const bool shownAgain = lastFrame_ != 0 && frame != lastFrame_ + 1;
  lastFrame_ = frame;
  auto* input = e.Find<engine::InputSystem>();
  if (!input) return;
  // If the pointer is still over the object, onExit and then onEnter run in this same update.
  if (shownAgain && over_) {
    over_ = false;
    if (onExit) onExit();
  }
  const bool over = Inside(input->HoveredUi(), object());
  if (over == over_) return;
  over_ = over;
  if (over && onEnter) onEnter();
  if (!over && onExit) onExit();
}

}  // namespace scenes
