// The launch (stamp, expansion, comparison) and the exact solver: over the built-in stages, over random stages
// of 12-30 seeds, over the same stages with one seed taken from their stock, and a hint's answer per press.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/Color.h"
#include "board/Hex.h"
#include "board/Quality.h"
#include "board/Seeds.h"
#include "board/Solver.h"
#include "board/SolverTask.h"
#include "board/StageGenerator.h"
#include "data/StagePath.h"
#include "data/StageResource.h"

namespace {

struct Stage {
  board::FieldData goal;
  std::array<int, 3> stock{};
};

std::vector<Stage> LoadStages() {
  std::vector<Stage> stages;
  for (int n = 0; n < 30; ++n) {
    const std::string path = std::string(STAGE_DIR) + "/" + data::StageResourcePath(n).substr(7) + ".json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = data::ParseStageResource(text.str());
    if (parsed) stages.push_back({parsed->goal, {parsed->seeds[0], parsed->seeds[1], parsed->seeds[2]}});
  }
  return stages;
}

const std::vector<Stage>& BuiltIn() {
  static const std::vector<Stage> stages = LoadStages();
  return stages;
}

// Random designs: 12-30 seeds of random colours on distinct cells; the goal is their launch. `short` takes one
// seed of a random colour from the stock.
std::vector<Stage> RandomStages(bool oneShort) {
  std::mt19937 rng(16180339);
  std::vector<board::GridPos> cells;
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y)
      if (board::IsCell(x, y)) cells.push_back({x, y});
  std::vector<Stage> stages;
  for (int n = 0; n < 1000; ++n) {
    std::shuffle(cells.begin(), cells.end(), rng);
    const int count = 12 + static_cast<int>(rng() % 19);
    std::vector<board::PlacedSeed> seeds;
    Stage s;
    for (int i = 0; i < count; ++i) {
      const int c = static_cast<int>(rng() % 3);
      seeds.push_back({cells[i].x, cells[i].y, COL::RED + c});
      ++s.stock[c];
    }
    s.goal = board::Launch(seeds);
    if (oneShort) --s.stock[seeds[rng() % seeds.size()].color - COL::RED];
    stages.push_back(s);
  }
  return stages;
}

// Solves every stage once and reports the time per stage: median, p99 and max, in microseconds.
void SolveEach(benchmark::State& state, const std::vector<Stage>& stages) {
  std::vector<double> micros;
  int perfect = 0, below = 0, stopped = 0;
  for (auto _ : state) {
    micros.clear();
    perfect = below = stopped = 0;
    for (const Stage& s : stages) {
      board::SolveLimits limits;
      limits.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      const auto start = std::chrono::steady_clock::now();
      const board::SolveResult r = board::Solve(s.goal, s.stock, limits);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      if (r.status != board::SolveStatus::Solved)
        ++stopped;
      else if (r.solution.quality.matched == r.solution.quality.total)
        ++perfect;
      else
        ++below;
    }
  }
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) {
    return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
  };
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.counters["at_100"] = perfect;
  state.counters["below_100"] = below;
  state.counters["stopped"] = stopped;
}

void BM_LaunchAndCompare(benchmark::State& state) {
  const Stage& stage = BuiltIn().back();
  const auto solution = board::Solve(stage.goal, stage.stock).solution;
  for (auto _ : state) {
    const board::Quality q = board::CompareWithGoal(board::Launch(solution.seeds), stage.goal);
    benchmark::DoNotOptimize(q);
  }
}
BENCHMARK(BM_LaunchAndCompare);

void BM_SolveBuiltInStages(benchmark::State& state) {
  if (BuiltIn().size() != 30) {
    state.SkipWithError("the 30 stage resources could not be read");
    return;
  }
  SolveEach(state, BuiltIn());
}
BENCHMARK(BM_SolveBuiltInStages)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SolveRandomStages(benchmark::State& state) {
  static const std::vector<Stage> stages = RandomStages(false);
  SolveEach(state, stages);
}
BENCHMARK(BM_SolveRandomStages)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SolveRandomStagesOneSeedShort(benchmark::State& state) {
  static const std::vector<Stage> stages = RandomStages(true);
  SolveEach(state, stages);
}
BENCHMARK(BM_SolveRandomStagesOneSeedShort)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace {

// From Cancel to the worker being done, on a goal the search would take minutes over.
void BM_CancelRunningSolver(benchmark::State& state) {
  board::FieldData noise = board::EmptyField();
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y)
      if (board::IsCell(x, y)) noise(x, y) = 1 + (x * 5 + y * 3 + x * y) % 7;
  std::vector<double> micros;
  for (auto _ : state) {
    board::SolverTask task(noise, {7, 9, 10});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto start = std::chrono::steady_clock::now();
    task.Cancel();
    while (!task.Done()) std::this_thread::yield();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (task.Result()->status != board::SolveStatus::Stopped) state.SkipWithError("the search ended on its own");
  }
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_CancelRunningSolver)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

namespace {

// One press of the hint button that needs a new answer: the best placement keeping the most of the seeds the
// player has laid. On every built-in stage, from an empty field and after 1 .. all of its seeds were laid at
// random (of the stock's colours; with argument 1 only seeds that alone spoil nothing): median, p99 and max per
// press, in microseconds.
// A seed lights a goal cell around it that must stay without its colour.
bool Spoils(const board::FieldData& goal, const board::PlacedSeed& seed) {
  const board::FieldData lit = board::Launch(std::vector<board::PlacedSeed>{seed});
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y) {
      const std::int32_t want = goal(x, y);
      if (board::IsCell(x, y) && lit(x, y) > COL::NONE && want >= COL::RED && want <= COL::WHITE &&
          !(board::ChannelsOf(want) >> (seed.color - COL::RED) & 1u))
        return true;
    }
  return false;
}

void BM_HintPerPress(benchmark::State& state) {
  const bool harmless = state.range(0) != 0;
  if (BuiltIn().size() != 30) {
    state.SkipWithError("the 30 stage resources could not be read");
    return;
  }
  std::vector<board::GridPos> cells;
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y)
      if (board::IsCell(x, y)) cells.push_back({x, y});
  std::vector<double> micros;
  int stopped = 0;
  for (auto _ : state) {
    std::mt19937 rng(2718);
    for (const Stage& s : BuiltIn()) {
      std::vector<int> colours;
      for (int c = 0; c < 3; ++c) colours.insert(colours.end(), s.stock[c], COL::RED + c);
      for (std::size_t laid = 0; laid <= colours.size(); ++laid) {
        std::shuffle(cells.begin(), cells.end(), rng);
        std::shuffle(colours.begin(), colours.end(), rng);
        std::vector<board::PlacedSeed> placed;
        for (std::size_t i = 0, at = 0; i < laid && at < cells.size(); ++at) {
          const board::PlacedSeed seed{cells[at].x, cells[at].y, colours[i]};
          // With `harmless`, only seeds that alone spoil no goal cell: the hardest for the search to rule out.
          if (harmless && Spoils(s.goal, seed)) continue;
          placed.push_back(seed);
          ++i;
        }
        board::SolveLimits limits;
        limits.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const auto start = std::chrono::steady_clock::now();
        const board::SolveResult r = board::SolveKeeping(s.goal, s.stock, placed, limits);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        stopped += r.status != board::SolveStatus::Solved;
      }
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["presses"] = static_cast<double>(micros.size());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
  state.counters["stopped"] = stopped;
}
BENCHMARK(BM_HintPerPress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// Time to make one stage at each difficulty, over 200 seeds: median, p99 and max, with the placements tried.
void BM_GenerateStage(benchmark::State& state) {
  const int difficulty = static_cast<int>(state.range(0));
  std::vector<double> micros;
  double attempts = 0, seeds = 0;
  for (auto _ : state) {
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
      const auto start = std::chrono::steady_clock::now();
      const auto stage = board::GenerateStage(seed, difficulty);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      if (!stage) {
        state.SkipWithError("no stage made");
        return;
      }
      attempts += stage->attempts;
      seeds += stage->difficulty.seeds;
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
  state.counters["attempts"] = attempts / static_cast<double>(micros.size());
  state.counters["seeds"] = seeds / static_cast<double>(micros.size());
}
BENCHMARK(BM_GenerateStage)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
