// Time from opening everyone's fireworks (the list request) to the 100th entry handed to the browser, through a
// real starwindow-server on loopback: one around-me board read, then one batch read of the 100 players' data,
// each answer delivered between frames. "Unpaced" steps frames back to back; "Paced60" steps at 60 frames per second of real time, as
// the game does. Rate limits are off on the server so repeated openings are not throttled.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "data/StageRecord.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "online/CloudController.h"
#include "online/CloudLogin.h"
#include "online/client/MakeBackendClient.h"
#include "online/client/TransportClient.h"
#include "server/ServerProcess.h"
#include "server/core/Service.h"
#include "server/sqlite/SqliteStore.h"

namespace {

constexpr int PUBLISHERS = 100;
constexpr auto FRAME = std::chrono::microseconds(16667);

// a + b without operator+ on a literal, which GCC 12's -Wrestrict misreads in optimised builds.
std::string Join(std::string a, const std::string& b) { return a.append(b); }

std::string Record(int i) {
  board::FieldData grid = board::EmptyField();
  grid(5, 5) = 1 + i % 3;
  const std::int32_t stock[4] = {1, 1, 1, 0};
  return data::FormatStageRecord(Join("はなび", std::to_string(i)), stock, grid, "ありがとう");
}

// The server with 100 publishers, and a signed-in game that lists them.
struct Setup {
  Setup() {
    std::string pattern = (std::filesystem::temp_directory_path() / "starwindow-list-bench.XXXXXX").string();
    dir = mkdtemp(pattern.data());
    const auto database = dir / "server.sqlite3";
    {
      backend::Service service(std::make_shared<backend::SqliteStore>(database));
      for (int i = 0; i < PUBLISHERS; ++i) {
        auto login = service.LoginWithCustomId({CloudLogin::GenerateCustomID(), true});
        auto caller = service.Authenticate(login.value().sessionTicket).value();
        service.UpdateUserData(caller, {{"Name", Join("P", std::to_string(i))}, {"PlayerData", Record(i)}},
                               backend::Permission::Public);
        service.UpdateStatistics(caller, {{"UserData", 0}});
      }
    }
    server = std::make_unique<servertest::ServerProcess>(
        std::vector<std::string>{"--listen", "127.0.0.1:0", "--db", Join("sqlite:", database.string()),
                                 "--rate-per-address", "0", "--rate-per-player", "0"});
    engine::Log::SetStderr(false);
    client = online::MakeBackendClient(engine, {.server = Join("http://127.0.0.1:", std::to_string(server->port()))});
    engine.RegisterScene("Title", [](engine::Scene& s) {
      auto& cloud = s.CreateRoot("Cloud");
      cloud.AddComponent<CloudLogin>();
      cloud.AddComponent<CloudController>();
    });
    engine.LoadScene("Title");
    engine::LogCapture log;
    const auto signedIn = [&] {
      for (const auto& line : log.lines()) {
        if (line.text.starts_with("ログイン成功！")) return true;
      }
      return false;
    };
    while (!signedIn()) {
      if (!log.Texts(engine::LogLevel::Error).empty()) std::abort();
      engine.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }
  ~Setup() {
    client.reset();
    server.reset();
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir;
  std::unique_ptr<servertest::ServerProcess> server;
  engine::Engine engine;
  std::unique_ptr<online::BackendClient> client;
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

void ListHundred(benchmark::State& state, bool paced) {
  Setup& s = Shared();
  for (auto _ : state) {
    int listed = 0;
    CloudController::Instance()->GetRankingData({{}, {}, [&](const std::string&, const std::string&, const std::string&) { ++listed; }, {}, {}, {}});
    auto next = std::chrono::steady_clock::now();
    while (listed < PUBLISHERS) {
      if (paced) {
        next += FRAME;
        std::this_thread::sleep_until(next);
      }
      s.engine.Step(1.0f / 60.0f);
    }
  }
  state.counters["entries"] = PUBLISHERS;
}

void BM_ListHundred_Unpaced(benchmark::State& state) { ListHundred(state, false); }
void BM_ListHundred_Paced60(benchmark::State& state) { ListHundred(state, true); }

BENCHMARK(BM_ListHundred_Unpaced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListHundred_Paced60)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
