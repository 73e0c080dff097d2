// The numbers an operator watches, in the Prometheus text format: requests by route and status, their latency
// and the store calls' time as histograms, and gauges read when asked (open connections, queued store calls,
// leaderboard entries held, accounts created). Routes are a fixed set of names, so the series stay few.
// Thread-safe.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace backend {

class Metrics {
 public:
  struct Gauges {
    std::size_t openConnections = 0;
    std::size_t queuedStoreCalls = 0;
    std::size_t boardEntries = 0;
    std::uint64_t accountsCreated = 0;
  };

  // One answered request: from its head read to its answer made.
  void Request(std::string_view route, int status, double seconds);
  // One API call on a store worker.
  void StoreCall(double seconds);
  std::string Text(const Gauges& gauges) const;

 private:
  static constexpr std::array<double, 12> BOUNDS = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                    0.1,   0.25,   0.5,   1,    2.5,   10};
  struct Histogram {
    std::array<std::uint64_t, BOUNDS.size()> below{};  // observations at or under each bound
    std::uint64_t count = 0;
    double sum = 0;
    void Add(double seconds);
    void Write(std::string& out, std::string_view name, std::string_view labels) const;
  };

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, std::uint64_t> requests_;
  std::map<std::string, Histogram, std::less<>> latency_;
  Histogram storeCalls_;
};

}  // namespace backend
