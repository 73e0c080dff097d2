// The backend client when things go wrong on the way: a refused request sent once more after the server's
// Retry-After, answers too large to take, a damaged embedded database, and writes still queued when the game
// closes.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "OnlineSupport.h"
#include "online/CloudLogin.h"
#include "online/client/EmbeddedTransport.h"
#include "online/client/HttpTransport.h"
#include "online/client/TransportClient.h"
#include "server/core/Service.h"
#include "server/sqlite/SqliteStore.h"

namespace {

using online::ErrorCode;
using onlinetest::Answer;
using onlinetest::Game;
using onlinetest::Logged;
using onlinetest::TempDir;

// A loopback HTTP server whose every answer the test writes.
class ScriptedServer {
 public:
  // The handler runs on the server's threads, so whatever it shares with the test must bear that.
  // The request is counted before the handler runs, so refused ones count too.
  explicit ScriptedServer(httplib::Server::Handler handler) {
    server_.Get(".*", [this, handler](const httplib::Request& req, httplib::Response& res) {
      ++requests;
      handler(req, res);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~ScriptedServer() {
    // Ends the loop in listen_after_bind so that the join can finish; a joinable std::thread
    // destroyed without it would end the program.
    server_.stop();
    thread_.join();
  }
  std::unique_ptr<online::Transport> Transport() const {
    return std::make_unique<online::HttpTransport>(online::HttpTransport::Options{
        .server = *online::ParseServerAddress("http://127.0.0.1:" + std::to_string(port_))});
  }

  std::atomic<int> requests{0};

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// One board read through `server`; the answer it got.
Answer ReadBoard(const ScriptedServer& server) {
  Game game({});
  online::TransportClient client(game.engine, server.Transport());
  Answer answer;
  client.GetLeaderboard("UserData", 0, 10, {}, answer.Ok<online::Leaderboard>(game.engine), answer.Fail(game.engine));
  // At 200 microseconds or more a frame, 100000 frames allow at least 20 seconds. The default
  // promises only one, too short for a retry that itself waits a second.
  EXPECT_TRUE(game.StepUntil([&] { return answer.calls() > 0; }, 100000));
  return answer;
}

// The text is 14 bytes long; the size tests below count on that number.
constexpr const char* EMPTY_BOARD = R"({"entries":[]})";

TEST(RecoveryTest, ARefusedRequestIsSentOnceMoreAfterTheServersWait) {
  const struct {
    const char* what;
    std::vector<int> statuses;  // of the answers in turn
    const char* retryAfter;
    // Requests the server should see, the first one included.
    int requests;
    bool ok;
  } cases[] = {
      {"refused, then answered", {429, 200}, "1", 2, true},
      {"refused twice", {429, 429}, "1", 2, false},
      {"without a Retry-After", {429, 200}, nullptr, 2, true},
      {"a wait too long to hold the game's requests", {429, 200}, "3600", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::atomic<std::size_t> answered{0};
    ScriptedServer server([&](const httplib::Request&, httplib::Response& res) {
      // The index is taken before it is raised and stops at the last entry: with {429, 200} the
      // first request gets 429, the second 200, and a third would get 200 again. An extra request
      // therefore shows up in the count and not as a read past the end.
      res.status = c.statuses[std::min(answered++, c.statuses.size() - 1)];
      if (res.status == 429) {
        // A null leaves the header out, which tests the client's own choice of wait.
        if (c.retryAfter) res.set_header("Retry-After", c.retryAfter);
        res.set_content(R"({"error":"rate_limited","message":"slow down"})", "application/json");
      } else {
        res.set_content(EMPTY_BOARD, "application/json");
      }
    });
    const auto started = std::chrono::steady_clock::now();
    const Answer answer = ReadBoard(server);
    EXPECT_EQ(server.requests, c.requests);
    EXPECT_EQ(answer.successes, c.ok ? 1 : 0);
    if (!c.ok) {
      // Giving up after the second refusal and not waiting at all both hand the server's refusal
      // to the caller.
      EXPECT_EQ(answer.error.code, ErrorCode::RateLimited);
    }
    if (c.requests == 2) {
      // The limit sits a little under the one second asked for, to allow for timing. The case
      // without a header is held to it as well, so the client's own wait must be about as long.
      EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900)) << "waited as told";
    }
  }
}

TEST(RecoveryTest, AnAnswerLargerThanTheLimitIsRefused) {
  const std::size_t limit = online::HttpTransport::ANSWER_MAX_BYTES;
  // A JSON board padded with spaces to `size` bytes.
  const auto padded = [](std::size_t size) { return std::string(EMPTY_BOARD) + std::string(size - 14, ' '); };
  const struct {
    const char* what;
    // The large cases are 200 times 1048576, or 209715200 bytes.
    std::size_t size;
    bool chunked;  // sent without a length, so only the bytes themselves tell
    bool ok;
  } cases[] = {
      {"at the limit", limit, false, true},         {"one byte over", limit + 1, false, false},
      {"200 MB", 200u << 20, false, false},         {"chunked at the limit", limit, true, true},
      {"chunked, 200 MB", 200u << 20, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedServer server([&](const httplib::Request&, httplib::Response& res) {
      // Only bodies up to one byte over the limit are built in memory; the 200 MB ones are
      // produced piece by piece.
      if (!c.chunked && c.size <= limit + 1) {
        res.set_content(padded(c.size), "application/json");
        return;
      }
      // Large or chunked answers are made as they are sent.
      const std::size_t total = c.size;
      // Writes the piece that starts at `offset`: the JSON first, then blocks of at most 64 KiB of
      // spaces, the last cut to end at `total`. The result of write is passed on, so a connection
      // that the client drops ends the sending.
      const auto provide = [total](std::size_t offset, httplib::DataSink& sink) {
        static const std::string block(64 * 1024, ' ');
        if (offset == 0) return sink.write(EMPTY_BOARD, 14);
        return sink.write(block.data(), std::min(block.size(), total - offset));
      };
      if (c.chunked) {
        // The lambda keeps its own position in `sent`, starting from zero for each request. A
        // chunked answer has no length, so done() must be called to mark its end.
        res.set_chunked_content_provider(
            "application/json", [provide, total, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
              if (sent >= total) {
                sink.done();
                return true;
              }
              const std::size_t before = sent;
              // This must advance by just what `provide` writes for the same offset, 14 bytes and
              // then up to 64 KiB, or the body would not come to `total` bytes.
              sent += before == 0 ? 14 : std::min<std::size_t>(64 * 1024, total - before);
              return provide(before, sink);
            });
      } else {
        // Here the length goes out in the headers, so the client can refuse before reading the
        // body, and the provider is called until `total` bytes are sent.
        res.set_content_provider(
            total, "application/json",
            [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) { return provide(offset, sink); });
      }
    });
    const Answer answer = ReadBoard(server);
    EXPECT_EQ(answer.successes, c.ok ? 1 : 0);
    if (!c.ok) {
      // The server was reached and did answer, so the error is a bad response and not a failed
      // connection.
      EXPECT_EQ(answer.error.code, ErrorCode::BadResponse);
    }
  }
}

TEST(RecoveryTest, ADamagedEmbeddedDatabaseIsMovedAsideAndAFreshOneServes) {
  const struct {
    const char* what;
    // The second case gives the length 16 to keep the zero byte that ends SQLite's header string.
    // With 4080 bytes of filler the file is 4096 bytes, so it passes for a database until more
    // than the header is read.
    std::string bytes;
  } cases[] = {
      {"not a database", "this is not a database, just some text that happens to be here"},
      {"a header and then garbage", std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data;
    // The braces around the stream below close the file, so all its bytes are written before the
    // transport opens it.
    const auto file = data.path() / "backend.sqlite3";
    { std::ofstream(file, std::ios::binary) << c.bytes; }
    Game game(data.path());
    online::TransportClient client(game.engine, std::make_unique<online::EmbeddedTransport>(file));
    // No request has been sent yet, so the damage has to be found and logged while the transport
    // and client are built.
    EXPECT_TRUE(Logged(game.log, "is damaged"));
    Answer answer;
    client.LoginWithCustomId(CloudLogin::GenerateCustomID(), true, {}, answer.Ok<online::LoginResult>(game.engine),
                             answer.Fail(game.engine));
    ASSERT_TRUE(game.StepUntil([&] { return answer.calls() > 0; }));
    EXPECT_EQ(answer.successes, 1) << answer.error.Report();

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
      // Only the start of the name is compared, as the rest varies. The fresh database and the
      // preference file lie in the same folder and do not match.
      if (entry.path().filename().string().starts_with("backend.sqlite3.damaged-")) aside.push_back(entry.path());
    }
    // This must stop the test on failure, because aside[0] is read next.
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.bytes) << "what was there is kept";
  }
}

// Publishes one firework through a client that is destroyed at once; the firework is stored and listed.
void PublishAndClose(const std::function<std::unique_ptr<online::Transport>()>& transport,
                     const std::filesystem::path& dataDir) {
  Game game(dataDir);
  online::TransportClient client(game.engine, transport());
  Answer signIn;
  client.LoginWithCustomId(CloudLogin::GenerateCustomID(), true, {}, signIn.Ok<online::LoginResult>(game.engine),
                           signIn.Fail(game.engine));
  // A failed ASSERT leaves only this function, not the test that called it; the caller then
  // notices that the board has not grown.
  ASSERT_TRUE(game.StepUntil([&] { return signIn.calls() > 0; }));
  ASSERT_EQ(signIn.successes, 1) << signIn.error.Report();
  // No frame is stepped after this call, and the client is destroyed as the function returns,
  // before the game it refers to. The write must therefore be carried out during that destruction.
  // The handlers are empty, so nothing points at locals that are going away.
  client.Publish({{"PlayerData", onlinetest::ValidRecord("はなび", "またね")}, {"Name", "Hoshi"}},
                 online::Permission::Public, {{"UserData", 0}}, {}, {}, {});
}

TEST(RecoveryTest, APublishSentJustBeforeTheGameClosesIsStoredAndListed) {
  constexpr int ROUNDS = 4;
  onlinetest::TestServer server;
  const struct {
    const char* what;
    bool embedded;
  } cases[] = {{"embedded", true}, {"through a server", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data;
    // In the server case the reader opens the server's own database file, so the test sees what
    // was really stored and not just what a client was told.
    const auto database = c.embedded ? data.path() / "backend.sqlite3" : server.database();
    const auto transport = [&]() -> std::unique_ptr<online::Transport> {
      if (c.embedded) return std::make_unique<online::EmbeddedTransport>(database);
      return std::make_unique<online::HttpTransport>(
          online::HttpTransport::Options{.server = *online::ParseServerAddress(server.url())});
    };
    // A second service on the same file, which stays open over all rounds while each round's
    // client comes and goes.
    backend::Service reader(std::make_shared<backend::SqliteStore>(database));
    const auto caller =
        reader.Authenticate(reader.LoginWithCustomId({CloudLogin::GenerateCustomID(), true}).value().sessionTicket);
    // At most 100 entries are returned, so the count can only show growth while the board stays
    // below that.
    const auto listed = [&] { return reader.GetLeaderboard(caller.value(), "UserData", 0, 100).value().size(); };
    // Counted before the first round, so the checks hold whatever the board had at the start: from
    // 0 entries, round 3 expects 3. Each round signs in as a new player and so adds an entry of
    // its own.
    const std::size_t before = listed();
    for (int round = 1; round <= ROUNDS; ++round) {
      SCOPED_TRACE(round);
      PublishAndClose(transport, data.path());
      // The reader's boards read what the client wrote within their refresh.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      // Polls because the write may show up late; after two seconds the loop gives up and the
      // assertion below reports the count it finds.
      while (listed() < before + round && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      ASSERT_EQ(listed(), before + round);
      const auto newest = reader.GetLeaderboard(caller.value(), "UserData", 0, 1).value().at(0);
      // Every round publishes the name "Hoshi", so the check holds whichever round's entry is at
      // the top. It shows that the player's data was stored along with the board entry.
      EXPECT_EQ(reader.GetUserData(caller.value(), newest.playerId).value().at("Name").value, "Hoshi");
    }
  }
}

}  // namespace
