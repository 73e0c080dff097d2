/*
 * Advances its clock only while the title waits, so the blink stops where it was.
 */
#include "title/PressText.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "title/TitleManager.h"

void PressText::Update() {
  TitleManager* manager = titleManager.get();
  if (!manager || manager->press() != TitleManager::Press::Waiting) return;
  time += engine::Engine::Get().time().deltaTime;
  // Alpha swings between 0 and 1, once in about 2.5 seconds.
  if (engine::Label* prompt = textComp.get())
    prompt->color = engine::Color::White().WithAlpha(0.5f + 0.5f * std::sin(BLINK_SPEED * time));
}
