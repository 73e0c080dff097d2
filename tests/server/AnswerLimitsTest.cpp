// starwindow-server on loopback against readers that cost it: the largest batch answer public data can make,
// asked by many connections that never read it, and a client that reads a large file too slowly.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <memory>
#include <thread>

#include "RawHttp.h"
#include "ServerProcess.h"
#include "TestStores.h"
#include "server/core/Service.h"
#include "server/sqlite/SqliteStore.h"

namespace {

using namespace std::chrono_literals;
using servertest::GetRequest;
using servertest::RawConnection;
using servertest::ServerProcess;
using servertest::TempDir;

std::vector<std::string> Args(const TempDir& dir, const std::vector<std::string>& extra = {}) {
  return servertest::TestServerArgs("sqlite:" + (dir.path() / "db.sqlite").string(), 2, extra);
}

struct Account {
  std::string playerId;
  std::string ticket;
};

// 100 accounts holding all the public data the caps let them: values of quotes, which double once escaped.
std::vector<Account> FillToTheCaps(const TempDir& dir) {
  backend::Service service(std::make_shared<backend::SqliteStore>(dir.path() / "db.sqlite"));
  const backend::Limits& limits = service.limits();
  std::vector<Account> accounts;
  for (int i = 0; i < 100; ++i) {
    const auto login = service.LoginWithCustomId({"answerlimits" + std::string(12, 'x') + std::to_string(i), true});
    const auto caller = service.Authenticate(login.value().sessionTicket).value();
    std::map<std::string, std::string> data;
    for (std::size_t k = 0; (k + 1) * (3 + limits.publicValueMaxBytes) <= limits.publicBytesPerPlayer; ++k) {
      data["k" + std::to_string(10 + k)] = std::string(limits.publicValueMaxBytes, '"');
    }
    EXPECT_TRUE(service.UpdateUserData(caller, data, backend::Permission::Public).ok());
    accounts.push_back({login.value().playerId, login.value().sessionTicket});
  }
  return accounts;
}

TEST(AnswerLimitsTest, TheLargestBatchAnswerStaysCappedAndReadersThatNeverReadHoldLittleMemory) {
  TempDir dir;
  const auto accounts = FillToTheCaps(dir);
  std::string ids;
  for (const auto& account : accounts) ids += (ids.empty() ? "" : ",") + account.playerId;
  const std::string request =
      GetRequest("/v1/user-data?player_ids=" + ids, "Authorization: Bearer " + accounts.front().ticket + "\r\n");

  ServerProcess server(Args(dir));
  RawConnection one(server.port());
  ASSERT_TRUE(one.Send(request));
  const auto answer = one.Read(10s);
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->status, 200);
  EXPECT_LE(answer->body.size(), 1024u * 1024u);
  const auto body = nlohmann::json::parse(answer->body);
  EXPECT_EQ(body["players"].size() + body["left_out"].size(), accounts.size());
  EXPECT_FALSE(body["left_out"].empty());

  const std::size_t before = server.ResidentBytes();
  std::vector<std::unique_ptr<RawConnection>> stalled;
  for (int i = 0; i < 64; ++i) {
    stalled.push_back(std::make_unique<RawConnection>(server.port()));
    stalled.back()->Send(request);
  }
  std::size_t peak = before;
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(100ms);
    peak = std::max(peak, server.ResidentBytes());
  }
  EXPECT_LT(peak, before + 200u * 1024 * 1024) << "from " << before << " bytes";
  RawConnection probe(server.port(), "127.0.0.2");
  ASSERT_TRUE(probe.Send(GetRequest("/healthz")));
  const auto health = probe.Read(5s);
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
}

constexpr std::size_t FILE_BYTES = 32 * 1024 * 1024;

// A site folder holding one large file, big.bin.
std::filesystem::path SiteWithABigFile(const TempDir& dir) {
  const auto site = dir.path() / "site";
  std::filesystem::create_directories(site);
  std::ofstream file(site / "big.bin", std::ios::binary);
  const std::string block(1024 * 1024, 'b');
  for (std::size_t written = 0; written < FILE_BYTES; written += block.size()) file << block;
  return site;
}

// The deadline is for the whole answer: reading a little at a time keeps each piece in time but not the answer.
TEST(AnswerLimitsTest, AClientThatReadsTooSlowlyLosesTheAnswerAtTheWholeAnswerDeadline) {
  TempDir dir;
  ServerProcess server(Args(dir, {"--web", SiteWithABigFile(dir).string(), "--answer-timeout", "1"}));
  RawConnection slow(server.port());
  ASSERT_TRUE(slow.Send(GetRequest("/big.bin")));
  std::size_t received = 0;
  const auto trickleUntil = std::chrono::steady_clock::now() + 2500ms;
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() < trickleUntil) {
    const auto n = slow.Discard(8 * 1024, 50ms);
    ended = !n;
    received += n.value_or(0);
    std::this_thread::sleep_for(20ms);
  }
  // What the kernel still holds arrives at full speed, then the connection ends short of the file.
  const auto drainUntil = std::chrono::steady_clock::now() + 20s;
  while (!ended && std::chrono::steady_clock::now() < drainUntil) {
    const auto n = slow.Discard(1 << 20, 1s);
    ended = !n;
    received += n.value_or(0);
  }
  EXPECT_TRUE(ended);
  EXPECT_LT(received, FILE_BYTES);
}

// SIGTERM gives open answers the drain time, then closes what is left: a slow download cannot hold the stop off.
TEST(AnswerLimitsTest, SigtermEndsWithinTheDrainTimeBesideASlowDownload) {
  TempDir dir;
  ServerProcess server(Args(dir, {"--web", SiteWithABigFile(dir).string(), "--drain-timeout", "1"}));
  RawConnection slow(server.port());
  ASSERT_TRUE(slow.Send(GetRequest("/big.bin")));
  ASSERT_TRUE(slow.Discard(1024, 5s).value_or(0) > 0) << "the download has begun";
  std::atomic<bool> stop{false};
  std::thread reader([&] {
    while (!stop && slow.Discard(1024, 50ms)) std::this_thread::sleep_for(20ms);
  });
  const auto signalled = std::chrono::steady_clock::now();
  const int status = server.SignalAndWait(SIGTERM);
  const auto took = std::chrono::steady_clock::now() - signalled;
  stop = true;
  reader.join();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_LT(took, 5s) << "the drain time is 1 s; the download alone would take minutes";
}

}  // namespace
