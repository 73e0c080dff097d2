// Cost of one engine frame with a scene of 1,000 sprite objects of which 500 are tweening (moves, scales, turns
// and fades in endless loops, so every frame has 500 running tweens); the run without tweens is the baseline.
// Read the median of the repetitions.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"

namespace {

namespace tween = engine::tween;

constexpr int kObjects = 1000;

void StartTween(engine::Object& o, int i) {
  const float d = 0.5f + 0.01f * static_cast<float>(i % 50);
  switch (i % 4) {
    case 0: tween::LocalMove(o, {1, 2, 0}, d).SetLoops(-1, tween::LoopType::Yoyo); break;
    case 1: tween::Scale(o, 2, d).SetEase(tween::Ease::OutElastic).SetLoops(-1, tween::LoopType::Yoyo); break;
    case 2: tween::Rotate(o, 720, d, tween::RotateMode::Beyond360).SetLoops(-1); break;
    default: tween::Fade(*o.GetComponent<engine::SpriteRenderer>(), 0, d).SetLoops(-1, tween::LoopType::Yoyo); break;
  }
}

void EngineStepWithTweens(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Engine e;
  tween::TweenSystem tweens(e);
  e.RegisterScene("Bench", [](engine::Scene& scene) {
    // Ten rows, each an object with 99 cells under it, as a play field and its viewers would hold.
    for (int row = 0; row < kObjects / 100; ++row) {
      engine::Object& parent = scene.CreateRoot("Row" + std::to_string(row));
      for (int i = 0; i < 99; ++i) {
        engine::Object& cell = parent.AddChild("Cell" + std::to_string(i));
        cell.AddComponent<engine::SpriteRenderer>().sprite = "hex/cell";
      }
    }
  });
  e.LoadScene("Bench");
  e.Step(1.0f / 60);
  const int tweening = static_cast<int>(state.range(0));
  int started = 0;
  for (const auto& row : e.activeScene()->roots())
    for (const auto& cell : row->children())
      if (started < tweening) StartTween(*cell, started++);
  e.Step(1.0f / 60);
  for (auto _ : state) e.Step(1.0f / 60);
  if (tweens.playing() != static_cast<size_t>(tweening)) state.SkipWithError("tweens stopped running");
}

BENCHMARK(EngineStepWithTweens)
    ->ArgName("tweens")
    ->Arg(0)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
