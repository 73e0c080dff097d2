// The effect bomb: the ball of gunpowder beside the field, tinted with the selected colour and thrown onto a
// cell, where it becomes a seed.
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "game/FieldHandler.h"
#include "game/GameManager.h"
#include "game/PanelProcess.h"
#include "game/Seed.h"

namespace tween = engine::tween;

namespace {

constexpr engine::Vec3 kBombSpawn{4.23f, 0.8f, 0};
constexpr engine::Vec3 kBombRest{4.05f, 1.0f, 0};
constexpr float kBombScale = 0.25f;
constexpr float kBombGrowTime = 0.25f;
constexpr float kBombDelay = 1;

constexpr engine::Vec3 kThrowWaypoint{1.17f, 1.96f, 0};
constexpr float kThrowTime = 0.75f;
constexpr int kThrowResolution = 10;
constexpr float kThrownScale = 0.5f;
constexpr float kJumpHeight = 50;
constexpr float kJumpTime = 0.25f;

// Bomb tints by colour index: the engine's pure colours.
constexpr engine::Color kBombTints[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

}  // namespace

// The ball starts at scale zero and grows to 0.25 once it has been moved to its resting place, so
// until then it exists but can't be seen. bom points to it from the start, which lets a colour
// chosen during the wait reach it.
engine::Routine FieldHandler::CreateEffectBomb(bool isStarting) {
  engine::Object* parent = parts_.panelsParent.get();
  if (!parent) co_return;
  engine::Object& made = engine::Engine::Get().Instantiate(parts_.bomPrefab, *parent, "bom");
  const engine::Ref<engine::Object> ball(made);
  bom = ball;
  made.transform().localScale = {0, 0, 0};
  made.transform().SetPosition(kBombSpawn);
  if (endTap) made.SetActive(false);  // the launch has put the thrower's ball away
  // A colour chosen while there was no ball waits in reserv and wins here; reserv then goes back
  // to -1, its empty value. Otherwise the round's selection is used, which counts from 1: selected
  // 2 gives tint index 1, green.
  if (reserv != -1) {
    ChangeEffectBombColor(reserv);
    reserv = -1;
  } else {
    ChangeEffectBombColor(gameManager->round().selected() - 1);
  }
  if (isStarting) co_await engine::Wait(kBombDelay);
  // The ball may be gone after the wait, so it is looked up again through the reference.
  engine::Object* b = ball.get();
  if (!b) co_return;
  b->transform().SetPosition(kBombRest);
  tween::Scale(*b, kBombScale, kBombGrowTime);
}

void FieldHandler::ChangeEffectBombColor(int colorType) {
  engine::Object* b = bom.get();
  if (!b) {
    reserv = colorType;
    return;
  }
  // An index outside the three tints leaves the ball's present colour.
  if (colorType < 0 || colorType > 2) return;
  if (auto* sprite = b->GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->color = kBombTints[colorType];
}

engine::Routine FieldHandler::Animation_set(int x, int y) {
  // Taken before CreateEffectBomb runs, since that puts the next ball into bom; the throw must
  // keep hold of this one.
  const engine::Ref<engine::Object> thrown = bom;
  StartRoutine(CreateEffectBomb(true));
  engine::Audio().PlaySE("SE/set");
  engine::Object* ball = thrown.get();
  PanelProcess* cell = panels[x][y].get();
  // With no ball or no cell to animate, the seed lands at once, so the round still gets the
  // placement begun by the tap.
  if (!ball || !cell) {
    Land(x, y);
    gameManager->ShowThrowerState();
    co_return;
  }
  auto seq = tween::NewSequence();
  seq.SetLink(*this);
  seq.Append(tween::Path(*ball, {kThrowWaypoint, cell->transform().position()}, kThrowTime, kThrowResolution)
                 .SetEase(tween::Ease::OutQuint));
  seq.Join(tween::Scale(*ball, kThrownScale, kThrowTime));
  if (engine::Image* thrower = parts_.chara.get()) {
    seq.JoinCallback([this] { SetCharaSprite(1); });
    engine::Object& body = thrower->object();
    seq.Join(tween::LocalJump(body, body.transform().localPosition, kJumpHeight, 1, kJumpTime));
  }
  // The seed takes the ball's place at the end of the flight, 0.75 s in; the thrower's jump is
  // shorter, at 0.25 s, and does not extend it.
  seq.OnComplete([this, thrown, x, y] {
    SetCharaSprite(0);
    if (engine::Object* b = thrown.get()) engine::Engine::Get().Destroy(*b);
    Land(x, y);
    if (GameManager* manager = gameManager.get()) manager->ShowThrowerState();
  });
  co_return;
}

void FieldHandler::Land(int x, int y) {
  // The round is told of the landing before the scene objects are checked, so it hears of it even
  // when no seed can be shown.
  const board::PlacedSeed* landed = gameManager->round().Land(x, y);
  engine::Object* parent = parts_.seedsParent.get();
  PanelProcess* cell = panels[x][y].get();
  if (!landed || !parent || !cell) return;
  engine::Object& made = engine::Engine::Get().Instantiate(parts_.seedPrefab, *parent, "Seed");
  made.transform().SetPosition(cell->transform().position());
  Seed* seed = made.GetComponent<Seed>();
  if (!seed) seed = &made.AddComponent<Seed>();
  seed->Init(landed->color, x, y);
  seedList.emplace_back(*seed);
}

void FieldHandler::ShowThrower(bool outOfStock) {
  SetCharaSprite(outOfStock ? 2 : 0);
  if (engine::Object* b = bom.get()) b->SetActive(!outOfStock && !endTap);
}

void FieldHandler::SetCharaSprite(int index) {
  if (engine::Image* thrower = parts_.chara.get(); thrower && index < static_cast<int>(parts_.csp.size()))
    thrower->sprite = parts_.csp[index];
}
