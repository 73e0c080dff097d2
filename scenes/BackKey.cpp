#include "scenes/BackKey.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"

namespace scenes {

void BackKey::Update() {
  auto* input = engine::Engine::Get().Find<engine::InputSystem>();
  if (!input || !input->backThisFrame()) return;
  for (const auto& ref : exits)
    if (engine::Button* exit = ref.get(); exit && exit->object().activeInHierarchy() && exit->IsInteractable()) {
      exit->Click();
      return;
    }
}

}  // namespace scenes
