// The load of bench/server/boards: a big "UserData" board read around a player while other players write to it.
//   board_load schema DB              makes the tables of the database (sqlite:PATH or postgresql://…)
//   board_load run HOST PORT SECONDS READERS WRITES_PER_SECOND
//                                     READERS connections read around-me (max 100) as fast as they are answered,
//                                     ten writer accounts together write WRITES_PER_SECOND values; prints the
//                                     reads' count, p50, p99 and max, and the writes done
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/app/OpenStore.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Each writer has its own account and its own thread; together they share the requested write
// rate.
constexpr int WRITERS = 10;

// Posts JSON and returns the parsed answer. Anything but a 200 ends the process, so callers need
// no check; the status prints as 0 when no response came. Run uses it only for setup, before its
// threads start.
json Call(httplib::Client& client, const std::string& path, const json& body, const std::string& ticket = {}) {
  httplib::Headers headers;
  if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
  const auto result = client.Post(path.c_str(), headers, body.dump(), "application/json");
  if (!result || result->status != 200) {
    std::fprintf(stderr, "board_load: %s failed (%d)\n", path.c_str(), result ? result->status : 0);
    std::exit(1);
  }
  return json::parse(result->body);
}

std::string SignIn(httplib::Client& client, const std::string& name) {
  // Pads the ID with zeros to 32 characters, 9 being the length of "boardload": "reader" gets 32 -
  // 9 - 6 = 17 zeros. A name may have at most 23 characters, or the unsigned count wraps.
  const std::string customId = "boardload" + name + std::string(32 - 9 - name.size(), '0');
  return Call(client, "/v1/login/custom-id", {{"custom_id", customId}, {"create_account", true}})["session_ticket"];
}

// The innermost extra braces make a list of one object: {"statistics": [{"name": "UserData",
// "value": 5}]} for 5.
json Value(std::int32_t value) { return {{"statistics", {{{"name", "UserData"}, {"value", value}}}}}; }

int Run(const std::string& host, int port, int seconds, int readers, int writesPerSecond) {
  httplib::Client setup(host, port);
  const std::string reader = SignIn(setup, "reader");
  Call(setup, "/v1/statistics", Value(500'000), reader);  // in the middle of the board
  std::vector<std::string> writers;
  // Filled before any thread starts, since the writer threads read this vector without a lock.
  for (int w = 0; w < WRITERS; ++w) writers.push_back(SignIn(setup, "writer" + std::to_string(w)));

  std::atomic<bool> stop{false};
  std::atomic<int> writes{0}, failures{0};
  std::vector<std::thread> threads;
  for (int w = 0; w < WRITERS; ++w) {
    // w is captured by value because the loop goes on changing it; the rest is by reference and
    // stays alive until the joins below.
    threads.emplace_back([&, w] {
      httplib::Client client(host, port);
      std::mt19937 random(w);
      // The gap between one writer's writes: at 200 a second, 10,000,000 / 200 = 50,000 µs, so ten
      // writers make 200. A rate of 0 counts as 1, which avoids dividing by zero but still writes.
      const auto every = std::chrono::microseconds(1'000'000 * WRITERS / std::max(1, writesPerSecond));
      auto next = Clock::now();
      while (!stop) {
        const json body = Value(static_cast<std::int32_t>(random() % 1'000'000));
        const auto result =
            client.Post("/v1/statistics", {{"Authorization", "Bearer " + writers[w]}}, body.dump(), "application/json");
        (result && result->status == 200 ? writes : failures)++;
        // Steps from the planned time, not from now, so a slow answer does not lower the rate: a
        // late writer skips the sleep until it has caught up.
        next += every;
        std::this_thread::sleep_until(next);
      }
    });
  }
  // One list per reader, all made up front, so each thread appends to its own without a lock.
  std::vector<std::vector<double>> latencies(readers);
  for (int r = 0; r < readers; ++r) {
    threads.emplace_back([&, r] {
      httplib::Client client(host, port);
      while (!stop) {
        const auto start = Clock::now();
        const auto result =
            client.Get("/v1/leaderboards/UserData/around-me?max=100", {{"Authorization", "Bearer " + reader}});
        // Failed reads are counted but leave no latency, so the percentiles cover answered reads
        // only.
        if (!result || result->status != 200) {
          ++failures;
          continue;
        }
        latencies[r].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  stop = true;
  for (auto& thread : threads) thread.join();

  std::vector<double> all;
  // Merged only after the joins, when no reader can still be appending.
  for (const auto& some : latencies) all.insert(all.end(), some.begin(), some.end());
  std::sort(all.begin(), all.end());
  // The value at index q * n of the sorted latencies, rounded down: for 1,000 reads p50 is
  // all[500]. With no reads it is 0.
  const auto at = [&](double q) {
    return all.empty() ? 0.0 : all[std::min(all.size() - 1, std::size_t(q * all.size()))];
  };
  std::printf("reads %zu (%.0f/s)  p50 %.2f ms  p99 %.2f ms  max %.2f ms  writes %d (%.0f/s)  failures %d\n",
              all.size(), all.size() / double(seconds), at(0.5), at(0.99), all.empty() ? 0.0 : all.back(),
              writes.load(), writes / double(seconds), failures.load());
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "schema") return backend::OpenStore(args[1]) ? 0 : 1;
  if (args.size() == 6 && args[0] == "run") {
    return Run(args[1], std::stoi(args[2]), std::stoi(args[3]), std::stoi(args[4]), std::stoi(args[5]));
  }
  std::fprintf(stderr, "usage: %s schema DB\n       %s run HOST PORT SECONDS READERS WRITES_PER_SECOND\n", argv[0],
               argv[0]);
  return 2;
}
