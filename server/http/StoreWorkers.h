// The threads that run API calls, which wait on the store, away from the connection threads. Each kind of call
// has a bounded queue; a job that finds its queue full is refused at once, for a quick 503. Health probes go
// first, reads and writes in the order they came, and writes never hold more than their share of the threads,
// so probes and reads go on while writes queue up behind a slow store. Thread-safe.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace backend {

struct StoreWorkerOptions {
  int threads = 4;
  std::size_t queueMax = 128;  // jobs waiting, per kind
};

class StoreWorkers {
 public:
  enum class Kind { Probe, Read, Write };

  explicit StoreWorkers(StoreWorkerOptions options);
  // Runs what is queued, then joins the threads.
  ~StoreWorkers();
  StoreWorkers(const StoreWorkers&) = delete;
  StoreWorkers& operator=(const StoreWorkers&) = delete;

  // Queues `job`; false, with nothing queued, when the queue of its kind is full.
  bool Submit(Kind kind, std::function<void()> job);
  // Jobs waiting, of every kind.
  std::size_t queued() const;
  // Threads that writes may hold at once: all but a quarter (at least one) kept for probes and reads.
  int writeThreads() const { return writeThreads_; }

 private:
  struct Job {
    std::uint64_t order;
    std::function<void()> run;
  };
  void Work();
  // The next job a free thread may take, removed from its queue; false when none may start now.
  bool Take(Job& job, bool& isWrite);

  const StoreWorkerOptions options_;
  const int writeThreads_;
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Job> probes_, reads_, writes_;
  std::uint64_t nextOrder_ = 0;
  int runningWrites_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace backend
