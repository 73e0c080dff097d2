/*
 * Bobs the logo by adding a sine of the elapsed time to the position saved in Start, so offsets
 * never build up.
 */
#include "title/TitleLogo.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

void TitleLogo::Start() {
  defaultPos = transform().localPosition;
  time = 0;
}

void TitleLogo::Update() {
  time += engine::Engine::Get().time().deltaTime;
  transform().localPosition = defaultPos + engine::Vec3{0, BOB_HEIGHT * std::sin(BOB_SPEED * time), 0};
}
