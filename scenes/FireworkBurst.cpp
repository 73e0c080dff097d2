#include "scenes/FireworkBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace scenes {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kDrag = 1.35f;         // per second
constexpr float kGravity = 1.6f;       // world units per second squared
constexpr float kSpread = 1.7f;        // how fast the pattern itself grows, per second
constexpr float kTrail = 0.16f;        // streak length per unit of speed
constexpr float kHotTime = 0.18f;      // sparks leave white-hot and cool to their colour
constexpr float kCrackleChance = 0.22f;
constexpr Color kHot{1, 0.98f, 0.9f, 1};
constexpr Color kCrackle = Color::Hex(0xfff1c4);

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

engine::SpriteRenderer& FireworkBurst::Take(const char* art) {
  while (!idle_.empty()) {
    engine::Ref<engine::SpriteRenderer> ref = idle_.back();
    idle_.pop_back();
    if (auto* sprite = ref.get()) {
      sprite->sprite = art;
      sprite->object().SetActive(true);
      return *sprite;
    }
  }
  engine::Object& o = object().AddChild("Spark");
  auto& sprite = o.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = art;
  sprite.sortingOrder = sortingOrder;
  return sprite;
}

void FireworkBurst::Release(engine::Ref<engine::SpriteRenderer>& sprite) {
  if (auto* s = sprite.get()) {
    s->object().SetActive(false);
    idle_.push_back(sprite);
  }
  sprite.reset();
}

void FireworkBurst::AddFlash(Vec2 at, const char* art, Color color, float life, float from, float to) {
  engine::SpriteRenderer& sprite = Take(art);
  sprite.object().transform().localPosition = {at.x, at.y, 0};
  sprite.object().transform().localScale = {from, from, 1};
  sprite.color = color.WithAlpha(0);
  flashes_.push_back({engine::Ref<engine::SpriteRenderer>(sprite), color, 0, life, from, to});
}

void FireworkBurst::Burst(const std::vector<Source>& sources) {
  std::vector<const Source*> lit;
  Vec2 centre{};
  for (const Source& s : sources) {
    if (s.color.a <= 0) continue;
    lit.push_back(&s);
    centre = centre + s.position.xy();
  }
  if (lit.empty()) return;
  centre = centre * (1.0f / static_cast<float>(lit.size()));

  auto& random = engine::Engine::Get().random();
  auto local = [this](Vec2 world) { return transform().InverseTransformPoint({world.x, world.y, 0}).xy(); };
  AddFlash(local(centre), "fx/glow", kHot, 0.45f, 2.0f, 7.5f);
  for (const Source* s : lit) {
    const Vec2 from = local(s->position.xy());
    const Vec2 out = (s->position.xy() - centre) * kSpread;
    const Color color = s->color.WithAlpha(1);
    for (int i = 0; i < sparksPerSource; ++i) {
      const float angle = random.RangeFloat(0, 6.2831853f);
      // The first spark of each cell keeps the pattern's shape as it grows; the rest scatter around it.
      const float speed = i == 0 ? random.RangeFloat(0.1f, 0.4f) : random.RangeFloat(0.8f, 3.2f);
      Spark spark;
      spark.position = from;
      spark.velocity = out + Vec2{std::cos(angle), std::sin(angle)} * speed;
      spark.color = color;
      spark.life = random.RangeFloat(2.2f, 3.3f);
      spark.width = i == 0 ? 0.16f : random.RangeFloat(0.07f, 0.12f);
      spark.phase = random.RangeFloat(0, 6.2831853f);
      if (random.RangeFloat(0, 1) < kCrackleChance) spark.crackleAt = random.RangeFloat(1.1f, 2.0f);
      engine::SpriteRenderer& sprite = Take("fx/spark");
      sprite.color = kHot;
      spark.sprite = engine::Ref<engine::SpriteRenderer>(sprite);
      Step(spark, 0);
      sparks_.push_back(spark);
    }
  }
}

bool FireworkBurst::Step(Spark& s, float dt) {
  engine::SpriteRenderer* sprite = s.sprite.get();
  if (!sprite) return false;
  s.age += dt;
  if (s.age >= s.life) return false;
  s.velocity = s.velocity * std::exp(-kDrag * dt);
  s.velocity.y -= kGravity * dt;
  s.position = s.position + s.velocity * dt;

  const float t = s.age / s.life;
  const float speed = Length(s.velocity);
  auto& tf = sprite->object().transform();
  tf.localPosition = {s.position.x, s.position.y, 0};
  tf.localRotation = std::atan2(s.velocity.y, s.velocity.x) / engine::kDegToRad;
  const float width = s.width * (1 - 0.55f * t);
  sprite->size = {width + speed * kTrail, width};

  Color c = engine::Lerp(kHot, s.color, std::min(1.0f, s.age / kHotTime));
  float alpha = 1 - std::pow(t, 2.2f);
  if (t > 0.55f) alpha *= 0.65f + 0.35f * std::sin(s.age * 38 + s.phase);  // the dying flicker
  sprite->color = c.WithAlpha(std::clamp(alpha, 0.0f, 1.0f));

  if (s.crackleAt >= 0 && s.age >= s.crackleAt) {
    s.crackleAt = -1;
    auto& random = engine::Engine::Get().random();
    for (int i = 0; i < 3; ++i) {
      const Vec2 jitter{random.RangeFloat(-0.18f, 0.18f), random.RangeFloat(-0.18f, 0.18f)};
      AddFlash(s.position + jitter, "fx/star", kCrackle, random.RangeFloat(0.12f, 0.22f), 0.05f, 0.32f);
    }
  }
  return true;
}

bool FireworkBurst::Step(Glow& f, float dt) {
  engine::SpriteRenderer* sprite = f.sprite.get();
  if (!sprite) return false;
  f.age += dt;
  if (f.age >= f.life) return false;
  const float t = f.age / f.life;
  const float scale = engine::Lerp(f.from, f.to, 1 - (1 - t) * (1 - t));
  sprite->object().transform().localScale = {scale, scale, 1};
  sprite->color = f.color.WithAlpha(1 - t * t);
  return true;
}

void FireworkBurst::Update() {
  const float dt = engine::Engine::Get().time().deltaTime;
  // Index loops: a crackle adds flashes while the sparks move.
  for (size_t i = 0; i < sparks_.size();) {
    if (Step(sparks_[i], dt)) {
      ++i;
      continue;
    }
    Release(sparks_[i].sprite);
    sparks_[i] = std::move(sparks_.back());
    sparks_.pop_back();
  }
  for (size_t i = 0; i < flashes_.size();) {
    if (Step(flashes_[i], dt)) {
      ++i;
      continue;
    }
    Release(flashes_[i].sprite);
    flashes_[i] = std::move(flashes_.back());
    flashes_.pop_back();
  }
}

void FireworkBurst::Emit(Vec2 world, Vec2 velocity, Color color, float life, float width) {
  Spark spark;
  spark.position = transform().InverseTransformPoint({world.x, world.y, 0}).xy();
  spark.velocity = velocity;
  spark.color = color;
  spark.life = life;
  spark.width = width;
  spark.phase = engine::Engine::Get().random().RangeFloat(0, 6.2831853f);
  engine::SpriteRenderer& sprite = Take("fx/spark");
  sprite.color = kHot;
  spark.sprite = engine::Ref<engine::SpriteRenderer>(sprite);
  Step(spark, 0);
  sparks_.push_back(spark);
}

void FireworkBurst::Flash(Vec2 world, Color color, float life, float from, float to) {
  AddFlash(transform().InverseTransformPoint({world.x, world.y, 0}).xy(), "fx/glow", color, life, from, to);
}

size_t FireworkBurst::alight() const { return sparks_.size() + flashes_.size(); }

}  // namespace scenes
