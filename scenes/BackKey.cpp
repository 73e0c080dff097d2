/*
 * Spends an untaken back on at most one button per update, or on none while something busy shows.
 */
#include "scenes/BackKey.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"

namespace scenes {

void BackKey::Update() {
  auto* input = engine::Engine::Get().Find<engine::InputSystem>();
  if (!input || !input->backUntaken()) return;
  if (std::any_of(busy.begin(), busy.end(), [](const auto& ref) {
        const engine::Object* o = ref.get();
        // A reference that gives null counts as not showing.
        return o && o->activeInHierarchy();
      })) {
    input->TakeBack();
    return;
  }
  for (const auto& ref : exits)
    if (engine::Button* exit = ref.get(); exit && exit->object().activeInHierarchy() && exit->IsInteractable()) {
      // Taken first, so it is already spent when Click runs.
      input->TakeBack();
      exit->Click();
      return;
    }
}

}  // namespace scenes
