// Whole starwindow-server processes: two of them on one PostgreSQL database, a SIGKILL in the middle of a burst
// of writes, and a graceful stop on SIGTERM, also under load.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "RawHttp.h"
#include "ServerProcess.h"
#include "TestStores.h"

namespace {

using nlohmann::json;
using servertest::ServerProcess;

std::string WriterId(int w) { return "writer" + std::string(25, '0') + std::to_string(w); }

std::vector<std::string> Args(const std::string& db) { return servertest::TestServerArgs(db, 4); }

httplib::Headers Bearer(const std::string& ticket) { return {{"Authorization", "Bearer " + ticket}}; }

json Call(httplib::Client& client, const std::string& path, const json& body = nullptr,
          const std::string& ticket = "") {
  const auto headers = ticket.empty() ? httplib::Headers{} : Bearer(ticket);
  const auto result = body.is_null() ? client.Get(path.c_str(), headers)
                                     : client.Post(path.c_str(), headers, body.dump(), "application/json");
  EXPECT_TRUE(result) << path;
  if (!result) return nullptr;
  EXPECT_EQ(result->status, 200) << path << " " << result->body;
  return json::parse(result->body, nullptr, false);
}

json SignIn(httplib::Client& client, const std::string& customId) {
  return Call(client, "/v1/login/custom-id", {{"custom_id", customId}, {"create_account", true}});
}

TEST(ServerProcessTest, TwoServersOnOnePostgresDatabaseServeTheSameData) {
  REQUIRE_POSTGRES();
  const std::string db = servertest::FreshPostgresUrl();
  ServerProcess first(Args(db));
  ServerProcess second(Args(db));
  httplib::Client a("127.0.0.1", first.port());
  httplib::Client b("127.0.0.1", second.port());

  const json reader = SignIn(b, "reader00000000000000000000000001");
  const auto board = [&] {
    return Call(b, "/v1/leaderboards/UserData/around-me?max=100", nullptr, reader["session_ticket"])["entries"];
  };
  EXPECT_EQ(board().size(), 0u);
  // A board that one server holds in memory shows what the other one wrote within a second.
  const auto within = [&](const auto& shown) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!shown(board()) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return board();
  };

  const json author = SignIn(a, "publisher0000000000000000000001");
  const std::string ticket = author["session_ticket"];
  Call(a, "/v1/account/display-name", {{"display_name", "ほし"}}, ticket);
  Call(a, "/v1/user-data", {{"data", {{"Name", "ほし"}, {"PlayerData", "hanabi,1,0"}}}, {"permission", "public"}},
       ticket);
  Call(a, "/v1/statistics", {{"statistics", {{{"name", "UserData"}, {"value", 0}}}}}, ticket);

  const json entries = within([](const json& e) { return e.size() == 1; });
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["player_id"], author["player_id"]);
  EXPECT_EQ(entries[0]["display_name"], "ほし");
  Call(a, "/v1/account/display-name", {{"display_name", "はなび"}}, ticket);
  EXPECT_EQ(within([](const json& e) { return e.at(0)["display_name"] == "はなび"; })[0]["display_name"], "はなび");
  const json data =
      Call(b, "/v1/user-data/" + author["player_id"].get<std::string>(), nullptr, reader["session_ticket"]);
  EXPECT_EQ(data["data"]["PlayerData"]["value"], "hanabi,1,0");

  // Nothing lives in a process: the ticket from one works on the other, and so does the account.
  EXPECT_EQ(Call(b, "/v1/user-data/" + author["player_id"].get<std::string>(), nullptr, ticket)["data"].size(), 2u);
  const json again = SignIn(b, "publisher0000000000000000000001");
  EXPECT_EQ(again["newly_created"], false);
  EXPECT_EQ(again["player_id"], author["player_id"]);
}

TEST(ServerProcessTest, EveryAcknowledgedWriteSurvivesSigkill) {
  constexpr int WRITERS = 8;
  constexpr int KEYS = 32;
  constexpr int KILL_AFTER = 120;  // acknowledged writes
  servertest::TempDir dir;
  const std::string db = "sqlite:" + (dir.path() / "backend.sqlite").string();
  auto server = std::make_unique<ServerProcess>(Args(db));

  std::vector<std::string> tickets;
  {
    httplib::Client client("127.0.0.1", server->port());
    for (int w = 0; w < WRITERS; ++w) tickets.push_back(SignIn(client, WriterId(w))["session_ticket"]);
  }

  // Each writer overwrites its keys round and round with a growing sequence number until the server dies, and
  // remembers the last number acknowledged for each key.
  std::vector<std::vector<int>> acknowledged(WRITERS, std::vector<int>(KEYS, -1));
  std::atomic<int> total{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < WRITERS; ++w) {
    writers.emplace_back([&, w] {
      httplib::Client client("127.0.0.1", server->port());
      for (int seq = 0;; ++seq) {
        const json body = {{"data", {{"k" + std::to_string(seq % KEYS), std::to_string(seq)}}}};
        const auto result = client.Post("/v1/user-data", Bearer(tickets[w]), body.dump(), "application/json");
        if (!result || result->status != 200) return;
        acknowledged[w][seq % KEYS] = seq;
        ++total;
      }
    });
  }
  while (total < KILL_AFTER) std::this_thread::yield();
  const int status = server->SignalAndWait(SIGKILL);
  for (auto& t : writers) t.join();
  ASSERT_TRUE(WIFSIGNALED(status));

  server = std::make_unique<ServerProcess>(Args(db));
  httplib::Client client("127.0.0.1", server->port());
  int checked = 0;
  for (int w = 0; w < WRITERS; ++w) {
    const json login = SignIn(client, WriterId(w));
    const json stored = Call(client, "/v1/user-data/" + login["player_id"].get<std::string>(), nullptr,
                             login["session_ticket"])["data"];
    for (int k = 0; k < KEYS; ++k) {
      if (acknowledged[w][k] < 0) continue;
      const std::string key = "k" + std::to_string(k);
      ASSERT_TRUE(stored.contains(key)) << "writer " << w << " " << key;
      // The write in flight at the kill may have landed too, so the stored number is at least the acknowledged one.
      EXPECT_GE(std::stoi(stored[key]["value"].get<std::string>()), acknowledged[w][k]) << w << " " << key;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(ServerProcessTest, SigtermStopsTheServerCleanly) {
  servertest::TempDir dir;
  ServerProcess server(Args("sqlite:" + (dir.path() / "backend.sqlite").string()));
  httplib::Client client("127.0.0.1", server.port());
  Call(client, "/healthz");
  const int status = server.SignalAndWait(SIGTERM);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ServerProcessTest, SigtermUnderLoadAnswersEveryRequestThatReachedTheServer) {
  constexpr int CLIENTS = 48;  // far more than threads, so that requests wait in line when the signal comes
  servertest::TempDir dir;
  auto args = Args("sqlite:" + (dir.path() / "backend.sqlite").string());
  args.insert(args.end(), {"--threads", "2"});
  ServerProcess server(args);
  using Clock = std::chrono::steady_clock;

  // Each client sends health probes one after another on its kept-alive connection, and notes when the send of
  // a request that got no answer had completed.
  std::atomic<int> ready{0}, answered{0};
  std::vector<Clock::time_point> lost(CLIENTS, Clock::time_point::max());
  std::vector<std::thread> clients;
  for (int c = 0; c < CLIENTS; ++c) {
    clients.emplace_back([&, c] {
      servertest::RawConnection connection(server.port());
      for (bool first = true;; first = false) {
        const bool sent = connection.Send(servertest::GetRequest("/healthz"));
        const auto sentAt = Clock::now();
        const auto answer = sent ? connection.Read(std::chrono::seconds(5)) : std::nullopt;
        if (!answer || answer->status != 200) {
          if (sent) lost[c] = sentAt;
          return;
        }
        ++answered;
        if (first) ++ready;
        if (answer->closes) return;
      }
    });
  }
  while (ready < CLIENTS) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto signalledAt = Clock::now();
  const int status = server.SignalAndWait(SIGTERM);
  for (auto& client : clients) client.join();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_GT(answered, CLIENTS);
  // A request whose bytes were sent before the signal was in the server's hands: it must have been answered.
  for (int c = 0; c < CLIENTS; ++c) EXPECT_GE(lost[c], signalledAt) << "client " << c;
}

}  // namespace
