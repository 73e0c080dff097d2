/*
 * Copies the target's canvas position, plus the offset, to this object each frame.
 */
#include "scenes/WorldAnchor.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Sprite.h"

namespace scenes {

void WorldAnchor::Update() {
  const engine::Object* anchor = target.get();
  auto* input = engine::Engine::Get().Find<engine::InputSystem>();
  // The input system's camera comes first; the engine is asked only when there is no input system.
  const engine::Camera* camera = input ? input->mainCamera() : engine::MainCamera(engine::Engine::Get());
  if (!anchor || !camera) return;
  const engine::Vec2 at = camera->WorldToCanvas(anchor->transform().position()) + offset;
  transform().localPosition = {at.x, at.y, 0};
}

}  // namespace scenes
