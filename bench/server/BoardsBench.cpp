// A read of 100 entries around a player in the middle of a board, through the service in-process (no HTTP), on
// SQLite boards of 1,000 to 200,000 entries; "WithWrites" moves another player's entry before every read, so each
// read follows a write.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "server/core/Crypto.h"
#include "server/core/Service.h"
#include "server/core/Transaction.h"
#include "server/sqlite/SqliteStore.h"

namespace {

struct Board {
  std::filesystem::path file;
  std::unique_ptr<backend::Service> service;
  std::unique_ptr<backend::Caller> reader, writer;
};

// A board of `entries` players, each with a value of its own, written in one transaction.
Board& BoardOf(std::int64_t entries) {
  static std::map<std::int64_t, Board> boards;
  auto [slot, added] = boards.try_emplace(entries);
  Board& board = slot->second;
  if (!added) return board;
  board.file = std::filesystem::temp_directory_path() / ("starwindow-boards-" + std::to_string(entries) + ".sqlite");
  std::filesystem::remove(board.file);
  auto store = std::make_shared<backend::SqliteStore>(board.file);
  {
    auto db = store->Connect();
    backend::Transaction tx(*db, backend::TransactionMode::Write);
    std::mt19937 random(3);
    for (std::int64_t i = 0; i < entries; ++i) {
      const std::string id = backend::RandomHex(8);
      db->InsertPlayer(id, backend::RandomHex(32), 0);
      db->SetDisplayName(id, "player" + std::to_string(i));
      db->PutStatistic(id, "UserData", static_cast<std::int32_t>(random() % 1'000'000));
    }
    tx.Commit();
  }
  board.service = std::make_unique<backend::Service>(store);
  const auto signIn = [&](const char* name, std::int32_t value) {
    const auto login = board.service->LoginWithCustomId({std::string(name) + std::string(24, '0'), true});
    auto caller = std::make_unique<backend::Caller>(board.service->Authenticate(login.value().sessionTicket).value());
    board.service->UpdateStatistics(*caller, {{"UserData", value}});
    return caller;
  };
  board.reader = signIn("benchreader", 500'000);
  board.writer = signIn("benchwriter", 0);
  board.service->GetLeaderboardAroundCaller(*board.reader, "UserData", 100);  // the board's first load
  return board;
}

void BM_AroundMe(benchmark::State& state) {
  Board& board = BoardOf(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(board.service->GetLeaderboardAroundCaller(*board.reader, "UserData", 100));
  }
}

void BM_AroundMeWithWrites(benchmark::State& state) {
  Board& board = BoardOf(state.range(0));
  std::mt19937 random(5);
  for (auto _ : state) {
    state.PauseTiming();
    board.service->UpdateStatistics(*board.writer, {{"UserData", static_cast<std::int32_t>(random() % 1'000'000)}});
    state.ResumeTiming();
    benchmark::DoNotOptimize(board.service->GetLeaderboardAroundCaller(*board.reader, "UserData", 100));
  }
}

BENCHMARK(BM_AroundMe)->Arg(1'000)->Arg(10'000)->Arg(200'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AroundMeWithWrites)->Arg(1'000)->Arg(10'000)->Arg(200'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
