// The launch (stamp, expansion, comparison) and the exact solver over the built-in stages.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/Quality.h"
#include "board/Seeds.h"
#include "data/StagePath.h"
#include "data/StageResource.h"
#include "tools/stage/Solver.h"

namespace {

std::vector<data::StageResource> LoadStages() {
  std::vector<data::StageResource> stages;
  for (int n = 0; n < 30; ++n) {
    const std::string path = std::string(STAGE_DIR) + "/" + data::StageResourcePath(n).substr(7) + ".json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = data::ParseStageResource(text.str());
    if (parsed) stages.push_back(*parsed);
  }
  return stages;
}

const std::vector<data::StageResource>& Stages() {
  static const std::vector<data::StageResource> stages = LoadStages();
  return stages;
}

// One launch of the densest stage's solution: what the game does when the launch button is pressed.
void BM_LaunchAndCompare(benchmark::State& state) {
  const auto& stage = Stages().back();
  const auto solution = stagetool::Solve(stage.goal, {stage.seeds[0], stage.seeds[1], stage.seeds[2]});
  for (auto _ : state) {
    const board::Quality q = board::CompareWithGoal(board::Launch(solution->seeds), stage.goal);
    benchmark::DoNotOptimize(q);
  }
}
BENCHMARK(BM_LaunchAndCompare);

void BM_SolveAllStages(benchmark::State& state) {
  if (Stages().size() != 30) {
    state.SkipWithError("the 30 stage resources could not be read");
    return;
  }
  for (auto _ : state)
    for (const auto& stage : Stages())
      benchmark::DoNotOptimize(stagetool::Solve(stage.goal, {stage.seeds[0], stage.seeds[1], stage.seeds[2]}));
}
BENCHMARK(BM_SolveAllStages)->Unit(benchmark::kMillisecond);

}  // namespace
