/*
 * A fixed set of threads shares three queues under one mutex. Submit stamps each job with a rising
 * order number, and Work sleeps until Take hands it a job, then runs it unlocked. Destruction sets
 * a flag, and the threads leave once the queues are drained.
 */
#include "server/http/StoreWorkers.h"

#include <algorithm>

namespace backend {

// For 8 threads writes get 6, for 4 they get 3. For 1 they get 1, but two threads start, so one
// stays free of writes.
StoreWorkers::StoreWorkers(StoreWorkerOptions options)
    : options_(options), writeThreads_(std::max(1, options.threads - std::max(1, options.threads / 4))) {
  for (int i = 0; i < std::max(2, options_.threads); ++i) threads_.emplace_back([this] { Work(); });
}

StoreWorkers::~StoreWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& thread : threads_) thread.join();
}

bool StoreWorkers::Submit(Kind kind, std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    auto& queue = kind == Kind::Probe ? probes_ : kind == Kind::Read ? reads_ : writes_;
    if (queue.size() >= options_.queueMax) return false;
    queue.push_back({nextOrder_++, std::move(job)});
  }
  ready_.notify_one();
  return true;
}

std::size_t StoreWorkers::queued() const {
  std::lock_guard lock(mutex_);
  return probes_.size() + reads_.size() + writes_.size();
}

bool StoreWorkers::Take(Job& job, bool& isWrite) {
  const auto pop = [&](std::deque<Job>& queue) {
    job = std::move(queue.front());
    queue.pop_front();
    return true;
  };
  if (!probes_.empty()) return isWrite = false, pop(probes_);
  const bool writeMayStart = !writes_.empty() && runningWrites_ < writeThreads_;
  // A read goes first when it is older or when writes have used up their share.
  if (!reads_.empty() && (!writeMayStart || reads_.front().order < writes_.front().order)) {
    return isWrite = false, pop(reads_);
  }
  if (writeMayStart) return isWrite = true, pop(writes_);
  return false;
}

void StoreWorkers::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    Job job;
    bool isWrite = false;
    // The predicate itself removes the job from its queue.
    ready_.wait(lock, [&] {
      return Take(job, isWrite) || (stopping_ && probes_.empty() && reads_.empty() && writes_.empty());
    });
    // An empty job means stopping with empty queues, so Submit must not be given an empty
    // function.
    if (!job.run) return;
    if (isWrite) ++runningWrites_;
    lock.unlock();
    job.run();
    job.run = nullptr;  // what the job holds goes before the lock is taken again
    lock.lock();
    if (isWrite) {
      --runningWrites_;
      ready_.notify_one();  // a write that waited for its share may start
    }
  }
}

}  // namespace backend
