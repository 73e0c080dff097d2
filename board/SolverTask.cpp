/*
 * Runs one solve and hands its result over through a flag: the constructor starts the job, on a
 * worker or in place, and Result copies what it left.
 */
#include "board/SolverTask.h"

namespace board {

SolverTask::SolverTask(const FieldData& goal, std::array<int, 3> stock, std::vector<PlacedSeed> keep,
                       std::vector<PlacedSeed> marked) {
  auto solve = [this, goal, stock, keep = std::move(keep), marked = std::move(marked)](compat::stop_token stop) {
    SolveLimits limits;
    limits.stop = std::move(stop);
    result_ = keep.empty() && marked.empty() ? Solve(goal, stock, limits)
                                            : SolveKeeping(goal, stock, keep, marked, limits);
    // Pairs with the acquire in Done: whoever reads true also sees result_ complete.
    done_.store(true, std::memory_order_release);
  };
  if (compat::kThreads)
    worker_ = compat::jthread(std::move(solve));
  else
    solve({});  // no threads (a browser page): the answer is there at once
}

std::optional<SolveResult> SolverTask::Result() const {
  if (!Done()) return std::nullopt;
  return result_;
}

}  // namespace board
