// The solver on a worker thread, so a frame never waits for it: start it, look each frame whether it is done,
// drop it (or Cancel) to stop it. Where there are no threads it solves at once, in the constructor.
#pragma once

#include <array>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "compat/StopToken.h"

#include "board/FieldData.h"
#include "board/Solver.h"

namespace board {

class SolverTask {
 public:
  // Starts solving at once; with `keep` (and `marked` after them), for the placement that keeps the most of
  // those seeds (SolveKeeping).
  SolverTask(const FieldData& goal, std::array<int, 3> stock, std::vector<PlacedSeed> keep = {},
             std::vector<PlacedSeed> marked = {});
  // Stops the search and waits for the worker, which ends within a few hundred search nodes.
  ~SolverTask() = default;

  SolverTask(const SolverTask&) = delete;
  SolverTask& operator=(const SolverTask&) = delete;

  bool Done() const { return done_.load(std::memory_order_acquire); }
  // The result once the worker is done, else empty. A cancelled search ends as SolveStatus::Stopped.
  std::optional<SolveResult> Result() const;
  void Cancel() { worker_.request_stop(); }

 private:
  SolveResult result_;
  std::atomic<bool> done_{false};
  compat::jthread worker_;  // last: joins before the result goes away
};

}  // namespace board
