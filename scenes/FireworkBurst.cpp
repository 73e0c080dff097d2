/*
 * Runs the sparks and glows of a launch as pooled UI images. Burst, Emit and Flash create records
 * in world units, each borrowing an image from Take and passing through Step with zero time before
 * being stored. Update then advances both lists every frame, and Step moves, tints and places each
 * image until its life runs out. Finished images return through Release to idle_, from which later
 * effects draw. Each public call that places images refreshes camera_ first, because Place depends
 * on it.
 */
#include "scenes/FireworkBurst.h"
#include "scenes/art/Palette.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kDrag = 1.35f;     // per second
constexpr float kGravity = 1.6f;   // world units per second squared
constexpr float kSpread = 2.4f;    // how fast the pattern itself grows, per second
constexpr float kTrail = 0.16f;    // streak length per unit of speed
constexpr float kHotTime = 0.18f;  // sparks leave white-hot and cool to their colour
constexpr float kCrackleChance = 0.22f;
constexpr float kTurn = 6.2831853f;
constexpr Color kHot{1, 0.98f, 0.9f, 1};

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

// Pops idle images until one still exists, since a pooled image may have been destroyed meanwhile.
// A reused image keeps its old place, size and tint, so the caller has to step the new effect
// before it is drawn.
engine::Image& FireworkBurst::Take(const char* art) {
  while (!idle_.empty()) {
    engine::Ref<engine::Image> ref = idle_.back();
    idle_.pop_back();
    if (auto* image = ref.get()) {
      image->sprite = art;
      image->object().SetActive(true);
      return *image;
    }
  }
  engine::Object& o = object().AddChild("Spark");
  o.AddComponent<engine::RectTransform>();
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = art;
  image.raycastTarget = false;
  return image;
}

// The reference is cleared even when the image is already gone; only a living one is hidden and
// pooled.
void FireworkBurst::Release(engine::Ref<engine::Image>& image) {
  if (auto* i = image.get()) {
    i->object().SetActive(false);
    idle_.push_back(image);
  }
  image.reset();
}

// Where a world point and size appear on the canvas through the main camera.
void FireworkBurst::Place(engine::Image& image, Vec2 world, Vec2 worldSize, float degrees) const {
  const engine::Camera* camera = camera_;
  if (!camera) return;
  const Vec2 at = camera->WorldToCanvas({world.x, world.y, 0});
  const Vec2 origin = camera->WorldToCanvas({0, 0, 0}), unit = camera->WorldToCanvas({1, 0, 0});
  // The scale comes from projecting two world points one unit apart: if they land at x 10 and x
  // 110, a unit is 100 pixels.
  const float pixelsPerUnit = unit.x - origin.x;
  auto& tf = image.object().transform();
  const engine::Vec3 parent = transform().position();
  // Only the parent's position is taken off, so the result fits a parent that is neither scaled
  // nor rotated.
  tf.localPosition = {at.x - parent.x, at.y - parent.y, 0};
  tf.localRotation = degrees;
  if (auto* rect = image.object().GetComponent<engine::RectTransform>()) rect->size = worldSize * pixelsPerUnit;
}

void FireworkBurst::Burst(const std::vector<Source>& sources) {
  std::vector<const Source*> lit;
  Vec2 centre{};
  for (const Source& s : sources) {
    if (s.color.a <= 0) continue;
    lit.push_back(&s);
    centre = centre + s.position.xy();
  }
  // Also keeps the two divisions by the number of lit cells below from dividing by zero.
  if (lit.empty()) return;
  centre = centre * (1.0f / static_cast<float>(lit.size()));
  camera_ = engine::MainCamera(engine::Engine::Get());
  // With the defaults, 28 cells throw 20 sparks each. Ten cells would get 56 and are held to 40;
  // 140 cells would get 4 and are raised to 6, so a large pattern exceeds sparksPerBurst, 840 in
  // all.
  const int perSource =
      std::clamp(sparksPerBurst / static_cast<int>(lit.size()), minSparksPerSource, maxSparksPerSource);

  auto& random = engine::Engine::Get().random();
  Flash(centre, kHot, 0.5f, 1.5f, 8.0f);
  for (const Source* s : lit) {
    const Vec2 from = s->position.xy();
    // Speed grows with distance from the centre, so the pattern widens without distorting: a cell
    // 2 units out starts at 4.8 units per second.
    const Vec2 out = (from - centre) * kSpread;
    const Color color = s->color.WithAlpha(1);
    for (int i = 0; i < perSource; ++i) {
      const float angle = random.RangeFloat(0, kTurn);
      // The first spark of each cell keeps the pattern's shape as it grows; the rest scatter around it.
      const bool keeper = i == 0;
      const float speed = keeper ? random.RangeFloat(0.1f, 0.4f) : random.RangeFloat(2.0f, 7.0f);
      Spark spark;
      spark.position = from;
      spark.velocity = out + Vec2{std::cos(angle), std::sin(angle)} * speed;
      spark.color = color;
      spark.life = random.RangeFloat(2.2f, 3.3f);
      spark.width = keeper ? 0.24f : random.RangeFloat(0.1f, 0.19f);
      spark.phase = random.RangeFloat(0, kTurn);
      // The latest crackle, at 2.0 seconds, comes before the shortest life of 2.2.
      if (random.RangeFloat(0, 1) < kCrackleChance) spark.crackleAt = random.RangeFloat(1.1f, 2.0f);
      spark.image = engine::Ref<engine::Image>(Take("fx/streak"));
      // Zero time moves nothing but sets place, size and tint, so a reused image does not show its
      // previous state.
      Step(spark, 0);
      sparks_.push_back(spark);
    }
  }
}

void FireworkBurst::Emit(Vec2 world, Vec2 velocity, Color color, float life, float width) {
  camera_ = engine::MainCamera(engine::Engine::Get());
  Spark spark;
  spark.position = world;
  spark.velocity = velocity;
  spark.color = color;
  spark.life = life;
  spark.width = width;
  spark.phase = engine::Engine::Get().random().RangeFloat(0, kTurn);
  spark.image = engine::Ref<engine::Image>(Take("fx/streak"));
  Step(spark, 0);
  sparks_.push_back(spark);
}

void FireworkBurst::Flash(Vec2 world, Color color, float life, float from, float to) {
  camera_ = engine::MainCamera(engine::Engine::Get());
  Glow glow{engine::Ref<engine::Image>(Take("fx/glow")), world, color, 0, life, from, to};
  Step(glow, 0);
  glows_.push_back(glow);
}

// May append to glows_ but never to sparks_, so the reference to the spark stays valid throughout.
// False means the spark is finished or its image is gone.
bool FireworkBurst::Step(Spark& s, float dt) {
  engine::Image* image = s.image.get();
  if (!image) return false;
  s.age += dt;
  if (s.age >= s.life) return false;
  // The exponential makes the slowdown independent of frame length: about 26% of the speed is left
  // after one second.
  s.velocity = s.velocity * std::exp(-kDrag * dt);
  s.velocity.y -= kGravity * dt;
  s.position = s.position + s.velocity * dt;

  const float t = s.age / s.life;
  const float speed = Length(s.velocity);
  const float width = s.width * (1 - 0.55f * t);
  Place(*image, s.position, {width + speed * kTrail, width},
        std::atan2(s.velocity.y, s.velocity.x) / engine::kDegToRad);
  const Color c = engine::Lerp(kHot, s.color, std::min(1.0f, s.age / kHotTime));
  float alpha = 1 - std::pow(t, 2.2f);
  // The factor swings between 0.3 and 1, and the random phase keeps sparks from flickering in
  // step.
  if (t > 0.55f) alpha *= 0.65f + 0.35f * std::sin(s.age * 38 + s.phase);  // the dying flicker
  image->color = c.WithAlpha(std::clamp(alpha, 0.0f, 1.0f));

  if (s.crackleAt >= 0 && s.age >= s.crackleAt) {
    // Back to negative, so the crackle fires once.
    s.crackleAt = -1;
    auto& random = engine::Engine::Get().random();
    for (int i = 0; i < 3; ++i) {
      const Vec2 jitter{random.RangeFloat(-0.18f, 0.18f), random.RangeFloat(-0.18f, 0.18f)};
      const float life = random.RangeFloat(0.12f, 0.22f);
      Glow pop{
          engine::Ref<engine::Image>(Take("fx/star")), s.position + jitter, palette::kGoldLight, 0, life, 0.05f, 0.4f};
      Step(pop, 0);
      glows_.push_back(pop);
    }
  }
  return true;
}

bool FireworkBurst::Step(Glow& g, float dt) const {
  engine::Image* image = g.image.get();
  if (!image) return false;
  g.age += dt;
  if (g.age >= g.life) return false;
  const float t = g.age / g.life;
  // Eases out: halfway through its life the glow has covered 75% of its growth.
  const float size = engine::Lerp(g.from, g.to, 1 - (1 - t) * (1 - t));
  Place(*image, g.position, {size, size}, 0);
  image->color = g.color.WithAlpha(1 - t * t);
  return true;
}

void FireworkBurst::Update() {
  const float dt = engine::Engine::Get().time().deltaTime;
  camera_ = engine::MainCamera(engine::Engine::Get());
  // Index loops: a crackle adds glows while the sparks move.
  for (size_t i = 0; i < sparks_.size();) {
    if (Step(sparks_[i], dt)) {
      ++i;
      continue;
    }
    Release(sparks_[i].image);
    // The last spark fills the gap, so order is not kept; i stays put so that the moved spark is
    // stepped too.
    sparks_[i] = std::move(sparks_.back());
    sparks_.pop_back();
  }
  // Runs after the sparks, so crackles added above already advance in this frame.
  for (size_t i = 0; i < glows_.size();) {
    if (Step(glows_[i], dt)) {
      ++i;
      continue;
    }
    Release(glows_[i].image);
    glows_[i] = std::move(glows_.back());
    glows_.pop_back();
  }
}

size_t FireworkBurst::alight() const { return sparks_.size() + glows_.size(); }

}  // namespace scenes
