// GET /metrics from inside and outside the networks allowed to read it, and the access log's lines.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <thread>

#include "RawHttp.h"
#include "ServerProcess.h"
#include "TestStores.h"

namespace {

using namespace std::chrono_literals;
using servertest::GetRequest;
using servertest::RawConnection;

// Each call uses a fresh connection that closes on return. The source address is what the server
// sees as the client, so it decides both the access to the metrics and the address in the log. The
// result is empty when sending fails or no whole answer comes in five seconds.
std::optional<servertest::RawAnswer> Ask(int port, const std::string& from, const std::string& request) {
  RawConnection connection(port, from);
  if (!connection.Send(request)) return std::nullopt;
  return connection.Read(5s);
}

// The order of the requests matters: sign-in, probe, board, two refused reads, then the allowed
// read. The counters and the log indexes below are worked out from these six.
TEST(MetricsTest, OnlyTheAllowedNetworksReadTheMetricsAndEveryRequestIsLogged) {
  servertest::TempDir dir;
  const std::string log = (dir.path() / "stderr.txt").string();
  servertest::ServerProcess server({"--listen", "127.0.0.1:0", "--db", "sqlite:" + (dir.path() / "db.sqlite").string(),
                                    "--metrics-from", "127.0.0.2/32", "--access-log", "on"},
                                   log);
  const std::string customId = "metricstest0000000000000001";
  const std::string body = R"({"custom_id":")" + customId + R"(","create_account":true})";
  const auto login = Ask(server.port(), "127.0.0.1",
                         "POST /v1/login/custom-id HTTP/1.1\r\nHost: t\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n" + body);
  ASSERT_TRUE(login);
  ASSERT_EQ(login->status, 200);
  // The ticket is used for the board request and is later searched for in the log.
  const std::string ticket = nlohmann::json::parse(login->body)["session_ticket"];
  ASSERT_EQ(Ask(server.port(), "127.0.0.1", GetRequest("/healthz"))->status, 200);
  ASSERT_EQ(Ask(server.port(), "127.0.0.1", GetRequest("/v1/leaderboards/UserData",
                                                       "Authorization: Bearer " + ticket + "\r\n"))
                ->status,
            200);

  // The refusal is a 404, the same status as for a path that does not exist. These two requests
  // are the ones counted under the route "other".
  for (const std::string outside : {"127.0.0.1", "127.0.0.3"}) {
    SCOPED_TRACE(outside);
    const auto refused = Ask(server.port(), outside, GetRequest("/metrics"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 404);
    EXPECT_EQ(refused->body.find("starwindow_"), std::string::npos);
  }
  const auto metrics = Ask(server.port(), "127.0.0.2", GetRequest("/metrics"));
  ASSERT_TRUE(metrics);
  EXPECT_EQ(metrics->status, 200);
  // Finding the text at position 0 is a prefix test, so a charset parameter may follow.
  EXPECT_EQ(metrics->Header("Content-Type").rfind("text/plain; version=0.0.4", 0), 0u);
  const std::string& text = metrics->body;
  // Five store calls: the sign-in, the probe, the board read, and the two refused reads of /metrics, which reach
  // the API as a path it does not have.
  for (const char* series : {"starwindow_http_requests_total{route=\"login\",status=\"200\"} 1",
                             "starwindow_http_requests_total{route=\"health\",status=\"200\"} 1",
                             "starwindow_http_requests_total{route=\"other\",status=\"404\"} 2",
                             "starwindow_http_request_duration_seconds_bucket{route=\"leaderboard\",le=\"+Inf\"} 1",
                             "starwindow_store_call_duration_seconds_count 5", "starwindow_open_connections ",
                             "starwindow_store_queue_depth 0", "starwindow_board_entries 0",
                             "starwindow_accounts_created_total 1", "# TYPE starwindow_http_request_duration_seconds "
                                                                    "histogram"}) {
    // Each series is looked for as a substring. The one for open connections ends before its
    // value, so its presence is checked but not its number.
    EXPECT_NE(text.find(series), std::string::npos) << series << "\n" << text;
  }

  // Every answered request has its line, and none holds the ticket or the custom ID.
  std::vector<nlohmann::json> lines;
  // A line may reach the file after its answer has reached the client, so the file is polled up to
  // 50 times at 20 ms, about one second. Every pass reads it from the start, hence the clear,
  // without which earlier lines would count twice.
  for (int attempt = 0; attempt < 50 && lines.size() < 6; ++attempt) {
    std::this_thread::sleep_for(20ms);
    lines.clear();
    std::ifstream file(log);
    for (std::string line; std::getline(file, line);) {
      // Other output on standard error does not begin with a brace and is passed over.
      if (line.starts_with("{")) lines.push_back(nlohmann::json::parse(line));
    }
  }
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0]["route"], "login");
  EXPECT_EQ(lines[0]["method"], "POST");
  EXPECT_EQ(lines[0]["status"], 200);
  EXPECT_EQ(lines[0]["client"], "127.0.0.1");
  EXPECT_EQ(lines[5]["route"], "metrics");
  EXPECT_EQ(lines[5]["client"], "127.0.0.2");
  for (const auto& line : lines) {
    for (const char* member : {"time", "client", "method", "route", "status", "us", "bytes"}) {
      EXPECT_TRUE(line.contains(member)) << member << " in " << line.dump();
    }
  }
  // The file is read again as raw text, so the search also covers lines that were skipped as not
  // being JSON.
  std::ifstream file(log);
  const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find(ticket), std::string::npos);
  EXPECT_EQ(all.find(customId), std::string::npos);
}

}  // namespace
