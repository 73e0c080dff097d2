/*
 * Moves the shell and emits its sparks, steered by two flags. Rise sets rising_ once the wait in
 * the mortar is over, and Burst, called by the animator's trigger, sets burst_. Update reads both
 * each frame to pick fuse sparks, trail sparks or none.
 */
#include "scenes/LaunchShell.h"
#include "scenes/art/Palette.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Widgets.h"

namespace scenes {

namespace {

constexpr int kBurstSparks = 48;

}  // namespace

void LaunchShell::Awake() {
  if (auto* animator = object().GetComponent<engine::Animator>())
    animator->Bind("bakuha", [self = engine::Ref<LaunchShell>(this)] {
      // The Ref yields null once the shell is gone, so a late trigger does nothing.
      if (auto* shell = self.get()) shell->Burst();
    });
}

void LaunchShell::Start() { StartRoutine(Rise()); }

engine::Routine LaunchShell::Rise() {
  co_await engine::Wait(waitInMortar);
  rising_ = true;
  engine::tween::MoveY(object(), top.y, riseTime);
  engine::tween::MoveX(object(), top.x, riseTime);
}

void LaunchShell::Update() {
  FireworkBurst* fx = sparks.get();
  if (!fx || burst_) return;
  auto& random = engine::Engine::Get().random();
  const engine::Vec2 at = transform().position().xy();
  // A fizzing fuse while it waits, a trail of sparks while it rises.
  const int count = rising_ ? 3 : 1;
  for (int i = 0; i < count; ++i) {
    const engine::Vec2 v{random.RangeFloat(-0.6f, 0.6f),
                         rising_ ? random.RangeFloat(-2.0f, -0.6f) : random.RangeFloat(0.2f, 1.2f)};
    const float width = random.RangeFloat(0.04f, 0.07f);
    const float life = random.RangeFloat(0.3f, 0.7f);
    fx->Emit(at, v, palette::kFire, life, width);
  }
}

void LaunchShell::Burst() {
  // Never cleared, so Update emits no more trail after the first burst.
  burst_ = true;
  for (const auto& child : object().children()) child->SetActive(false);
  FireworkBurst* fx = sparks.get();
  if (!fx) return;
  auto& random = engine::Engine::Get().random();
  const engine::Vec2 at = transform().position().xy();
  fx->Flash(at, palette::kGoldLight, 0.35f, 1.0f, 5.0f);
  for (int i = 0; i < kBurstSparks; ++i) {
    // Sparks sit 6.283 / 48 = 0.131 rad apart; the jitter of 0.05 either way is under half that,
    // so neighbours never cross.
    const float a = i * 6.2831853f / kBurstSparks + random.RangeFloat(-0.05f, 0.05f);
    const float speed = random.RangeFloat(3.5f, 5.0f);
    fx->Emit(at, {std::cos(a) * speed, std::sin(a) * speed}, palette::kGoldLight, random.RangeFloat(0.5f, 0.8f), 0.06f);
  }
}

}  // namespace scenes
