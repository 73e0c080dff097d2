// The store workers: bounded queues, probes first, and the share of threads that writes cannot take.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/http/StoreWorkers.h"

namespace {

using backend::StoreWorkers;
using namespace std::chrono_literals;

// A gate that jobs wait at until the test opens it.
class Gate {
 public:
  void Wait() {
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [&] { return open_; });
  }
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

TEST(StoreWorkersTest, WritesLeaveAThreadToReadsAndAFullQueueRefusesAtOnce) {
  Gate gate;
  std::atomic<int> writesDone{0}, writesStarted{0};
  {
    StoreWorkers workers({.threads = 4, .queueMax = 2});
    EXPECT_EQ(workers.writeThreads(), 3);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(workers.Submit(StoreWorkers::Kind::Write, [&] {
        ++writesStarted;
        gate.Wait();
        ++writesDone;
      }));
      while (writesStarted <= i) std::this_thread::yield();
    }
    // Three writes hold their three threads; two more wait, and the next finds the queue full.
    ASSERT_TRUE(workers.Submit(StoreWorkers::Kind::Write, [&] { ++writesDone; }));
    ASSERT_TRUE(workers.Submit(StoreWorkers::Kind::Write, [&] { ++writesDone; }));
    EXPECT_FALSE(workers.Submit(StoreWorkers::Kind::Write, [&] { ++writesDone; }));
    EXPECT_EQ(workers.queued(), 2u);

    std::promise<void> read, probe;
    ASSERT_TRUE(workers.Submit(StoreWorkers::Kind::Read, [&] { read.set_value(); }));
    EXPECT_EQ(read.get_future().wait_for(5s), std::future_status::ready) << "the fourth thread is kept for reads";
    ASSERT_TRUE(workers.Submit(StoreWorkers::Kind::Probe, [&] { probe.set_value(); }));
    EXPECT_EQ(probe.get_future().wait_for(5s), std::future_status::ready);
    gate.Open();
  }
  EXPECT_EQ(writesDone, 5) << "what was queued runs before the workers end";
}

TEST(StoreWorkersTest, ProbesGoFirstAndReadsAndWritesInTheirOrder) {
  Gate first, held;
  std::mutex mutex;
  std::vector<std::string> ran;
  const auto note = [&](std::string what) {
    return [&, what] {
      std::lock_guard lock(mutex);
      ran.push_back(what);
    };
  };
  const auto count = [&] {
    std::lock_guard lock(mutex);
    return ran.size();
  };
  StoreWorkers workers({.threads = 2, .queueMax = 8});
  std::atomic<int> started{0};
  ASSERT_TRUE(workers.Submit(StoreWorkers::Kind::Read, [&] {
    ++started;
    held.Wait();  // one thread stays out of the way, so one thread takes the rest in its order
  }));
  ASSERT_TRUE(workers.Submit(StoreWorkers::Kind::Read, [&] {
    ++started;
    first.Wait();
  }));
  while (started < 2) std::this_thread::yield();
  workers.Submit(StoreWorkers::Kind::Write, note("write 1"));
  workers.Submit(StoreWorkers::Kind::Read, note("read 1"));
  workers.Submit(StoreWorkers::Kind::Write, note("write 2"));
  workers.Submit(StoreWorkers::Kind::Probe, note("probe"));
  first.Open();
  while (count() < 4) std::this_thread::yield();
  EXPECT_EQ(ran, (std::vector<std::string>{"probe", "write 1", "read 1", "write 2"}));
  held.Open();
}

}  // namespace
