// starwindow-server on loopback against clients that misbehave: floods of header lines, requests too large or
// malformed, slow requests, too many connections, idle kept-alive connections, pipelined requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "RawHttp.h"
#include "ServerProcess.h"
#include "TestStores.h"

namespace {

using namespace std::chrono_literals;
using servertest::GetRequest;
using servertest::RawConnection;
using servertest::ServerProcess;
using servertest::TempDir;

// Starts the server as a process of its own and sends it raw bytes over connections that are
// broken, slow or too many. Limits and deadlines are set through command-line options, small
// enough to be reached within a test. While the load is on, a Prober on another thread or a Served
// check on a single connection tells whether well-behaved clients still get answers. The tests
// then look at statuses, at which connections were closed and, for the header floods, at the
// memory of the process.
std::vector<std::string> Args(const TempDir& dir, const std::vector<std::string>& extra = {}) {
  return servertest::TestServerArgs("sqlite:" + (dir.path() / "db.sqlite").string(), 2, extra);
}

// Health probes one after another on kept-alive connections, on a thread of its own, until stopped.
class Prober {
 public:
  // The thread starts probing as soon as it is constructed, before the caller's next statement.
  explicit Prober(int port) : thread_([this, port] { Run(port); }) {}
  ~Prober() { Stop(); }
  // Safe to repeat: after the first join the thread is no longer joinable, so the destructor does
  // nothing more. Call it before reading the counts, which can still change until the thread has
  // ended.
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  int answered() const { return answered_; }
  int failed() const { return failed_; }

 private:
  // The inner loop keeps one connection for as long as probes succeed; a failure is counted once
  // and leads to a new connection. The flag is looked at between probes only, so a probe already
  // under way is finished first.
  void Run(int port) {
    while (!stop_) {
      RawConnection connection(port);
      while (!stop_) {
        const auto answer = connection.Send(GetRequest("/healthz")) ? connection.Read(2s) : std::nullopt;
        if (!answer || answer->status != 200) {
          ++failed_;
          break;
        }
        ++answered_;
      }
    }
  }

  std::atomic<bool> stop_{false};
  std::atomic<int> answered_{0}, failed_{0};
  // Has to stay the last member: members are initialised in order, and the thread uses the flag
  // and the counters at once.
  std::thread thread_;
};

// A connection is served by the server when a health probe on it is answered.
bool Served(RawConnection& connection) {
  const auto answer = connection.Send(GetRequest("/healthz")) ? connection.Read(2s) : std::nullopt;
  return answer && answer->status == 200;
}

TEST(HttpLimitsTest, HeaderFloodsAreCutOffWhileMemoryStaysBoundedAndProbesAreAnswered) {
  for (const int flooders : {1, 15}) {
    SCOPED_TRACE(std::to_string(flooders) + " flooding connections");
    TempDir dir;
    ServerProcess server(Args(dir));
    // Taken before the probes and the floods begin, so the growth measured below includes both.
    const std::size_t before = server.ResidentBytes();
    Prober prober(server.port());

    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < flooders; ++i) {
      threads.emplace_back([&] {
        std::string lines;
        for (int n = 0; n < 200; ++n) lines += "X-Flood-" + std::to_string(n) + ": aaaaaaaaaaaaaaaa\r\n";
        while (!stop) {
          RawConnection connection(server.port());
          // The blank line that would end the head is never sent, so the server sees one head that
          // keeps growing. Once it cuts the connection, Send fails and the outer loop opens
          // another.
          if (!connection.Send("GET /healthz HTTP/1.1\r\nHost: test\r\n")) continue;
          while (!stop && connection.Send(lines)) {
          }
        }
      });
    }
    std::size_t peak = before;
    // Fifteen samples 100 ms apart, so the flood lasts about 1.5 seconds and the peak is the
    // highest of these samples.
    for (int i = 0; i < 15; ++i) {
      std::this_thread::sleep_for(100ms);
      peak = std::max(peak, server.ResidentBytes());
    }
    stop = true;
    for (auto& thread : threads) thread.join();
    prober.Stop();
    EXPECT_LT(peak, before + 64 * 1024 * 1024) << "from " << before << " bytes";
    EXPECT_GT(prober.answered(), 20);
    EXPECT_EQ(prober.failed(), 0);
  }
}

TEST(HttpLimitsTest, RequestsTooLargeOrMalformedGetTheirStatusAndTheConnectionCloses) {
  TempDir dir;
  ServerProcess server(Args(dir));
  const std::string bigHead = GetRequest("/healthz", "X-Big: " + std::string(17 * 1024, 'a') + "\r\n");
  // 2000 lines of 8 to 11 bytes come to about 20 KB, so here the head is too large although no
  // single line is long.
  const std::string manyLines = [] {
    std::string lines;
    for (int n = 0; n < 2000; ++n) lines += "X-" + std::to_string(n) + ": a\r\n";
    return GetRequest("/healthz", lines);
  }();
  const std::string login = "POST /v1/login/custom-id HTTP/1.1\r\nHost: test\r\nContent-Type: application/json\r\n";
  // The chunk size 11171 is hexadecimal for 70001, which matches the 0x11171 spaces that follow.
  // After an error in the framing, such as two lengths, it is unclear where a next request would
  // begin, so the connection cannot be used again and has to close.
  const struct {
    std::string name;
    std::string request;
    int status;
    std::string code;
  } cases[] = {
      {"one long header line", bigHead, 431, "invalid_request"},
      {"many header lines", manyLines, 431, "invalid_request"},
      {"declared body too large", login + "Content-Length: 70000\r\n\r\n", 413, "payload_too_large"},
      {"chunked body too large",
       login + "Transfer-Encoding: chunked\r\n\r\n" + "11171\r\n" + std::string(0x11171, ' ') + "\r\n0\r\n\r\n", 413,
       "payload_too_large"},
      {"bad request line", "GET\r\n\r\n", 400, "invalid_request"},
      {"bad header field", "GET /healthz HTTP/1.1\r\nno colon here\r\n\r\n", 400, "invalid_request"},
      {"bad chunk size", login + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400, "invalid_request"},
      {"a coding other than chunked", login + "Transfer-Encoding: gzip\r\n\r\n" + GetRequest("/healthz"), 400,
       "invalid_request"},
      {"both a length and chunks", login + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400,
       "invalid_request"},
      {"two lengths", login + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}", 400, "invalid_request"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection connection(server.port());
    // The result is ignored because the server may answer and close before it has taken the whole
    // request.
    connection.Send(c.request);
    const auto answer = connection.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status);
    EXPECT_NE(answer->body.find("\"error\":\"" + c.code + "\""), std::string::npos) << answer->body;
    EXPECT_TRUE(answer->closes);
    EXPECT_TRUE(connection.ClosedWithin(5s));
  }
  RawConnection after(server.port());
  EXPECT_TRUE(Served(after));
}

TEST(HttpLimitsTest, SlowRequestsAreClosedAtTheirDeadlineWithoutHoldingAWorker) {
  TempDir dir;
  ServerProcess server(Args(dir, {"--head-timeout", "1", "--body-timeout", "1"}));
  Prober prober(server.port());
  // 30 heads and 5 bodies trickle in a byte every 200 ms: each byte comes well within a second, but the whole
  // head (or body) would take far longer than its deadline.
  const std::string head = GetRequest("/healthz");
  const std::string body = "POST /v1/login/custom-id HTTP/1.1\r\nHost: test\r\nContent-Length: 100\r\n\r\n";
  // sent is the index in bytes of the next byte to trickle out.
  struct Slow {
    std::unique_ptr<RawConnection> connection;
    std::string bytes;
    std::size_t sent = 0;
  };
  std::vector<Slow> slow;
  for (int i = 0; i < 30; ++i) slow.push_back({std::make_unique<RawConnection>(server.port()), head, 0});
  for (int i = 0; i < 5; ++i) {
    // The head of these goes out whole in the next line, so sent starts behind it and only the 100
    // bytes of the body trickle.
    slow.push_back({std::make_unique<RawConnection>(server.port()), body + std::string(100, 'x'), body.size()});
    slow.back().connection->Send(body);
  }
  // Twelve steps of 200 ms last 2.4 seconds, well past the deadline of 1 second, and 12 bytes
  // complete neither a head nor a body. Sends to connections that are already closed may fail,
  // which is expected.
  for (int step = 0; step < 12; ++step) {
    for (auto& s : slow) s.connection->Send(s.bytes.substr(s.sent++, 1));
    std::this_thread::sleep_for(200ms);
  }
  prober.Stop();
  for (std::size_t i = 0; i < slow.size(); ++i) EXPECT_TRUE(slow[i].connection->ClosedWithin(1s)) << i;
  EXPECT_GT(prober.answered(), 20);
  EXPECT_EQ(prober.failed(), 0);
}

TEST(HttpLimitsTest, ConnectionsBeyondTheAddressCapAreRefusedAtOnceAndOthersStayServed) {
  TempDir dir;
  ServerProcess server(Args(dir, {"--max-connections", "40", "--max-connections-per-address", "3"}));
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(std::make_unique<RawConnection>(server.port(), "127.0.0.1"));
    // Waiting for an answer makes sure that the server has counted this connection before the next
    // one is opened.
    ASSERT_TRUE(Served(*held.back())) << i;
  }
  RawConnection refused(server.port(), "127.0.0.1");
  const auto answer = refused.Read(2s);  // sent without a request
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 429);
  // The cap is counted for each address, so a second loopback address gets in while the first is
  // full, and the total of 40 is far away.
  RawConnection other(server.port(), "127.0.0.2");
  EXPECT_TRUE(Served(other));
  for (const auto& connection : held) EXPECT_TRUE(Served(*connection));

  // A closed connection gives its place back (once the server has seen the close).
  held.erase(held.begin());
  bool admitted = false;
  // The server notices the close in its own time, so a refusal here is tried again after 50 ms.
  for (int i = 0; i < 40 && !admitted; ++i) {
    RawConnection connection(server.port(), "127.0.0.1");
    admitted = Served(connection);
    if (!admitted) std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(admitted);
}

// Slow heads filling the server give way, the longest waiting first, so fresh clients are still served.
TEST(HttpLimitsTest, NearTheTotalCapTheLongestWaitingHeadsAreDroppedForFreshClients) {
  TempDir dir;
  // The address cap of 100 and the timeouts of 30 seconds are out of reach, so only the total of
  // 16 can push a slow head out.
  ServerProcess server(Args(dir, {"--max-connections", "16", "--max-connections-per-address", "100",
                                  "--head-timeout", "30", "--idle-timeout", "30"}));
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 16; ++i) {
    slow.push_back(std::make_unique<RawConnection>(server.port(), "127.0.0.2"));
    slow.back()->Send("GET /healthz HTTP/1.1\r\n");  // and the rest never comes
    std::this_thread::sleep_for(5ms);                   // so that their order is clear
  }
  int served = 0;
  // Each fresh connection is closed at the end of its round. Ten clients need at most ten places,
  // so of the 16 slow heads the latest should survive.
  for (int i = 0; i < 10; ++i) {
    RawConnection fresh(server.port(), "127.0.0.3");
    served += Served(fresh) ? 1 : 0;
  }
  EXPECT_EQ(served, 10) << "each fresh client gets in as a slow head makes room";
  EXPECT_TRUE(slow.front()->ClosedWithin(2s)) << "the longest waiting went first";
  EXPECT_FALSE(slow.back()->ClosedWithin(200ms)) << "the latest slow head is still waiting";
}

TEST(HttpLimitsTest, KeptAliveConnectionsCloseAfterTheIdleTimeout) {
  TempDir dir;
  ServerProcess server(Args(dir, {"--idle-timeout", "0.5"}));
  RawConnection connection(server.port());
  // The last request comes about 600 ms after the first, so a timeout of 0.5 seconds counted from
  // the start of the connection would fail it.
  for (int i = 0; i < 4; ++i) {  // each request within the timeout starts it again
    ASSERT_TRUE(Served(connection)) << i;
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_TRUE(connection.ClosedWithin(2s));
}

TEST(HttpLimitsTest, PipelinedRequestsWithBodiesAreAnsweredInOrderHoweverTheyArrive) {
  TempDir dir;
  ServerProcess server(Args(dir));
  const std::string login = R"({"custom_id": "pipelined0000000000000001", "create_account": true})";
  // The third request has correct chunks around broken JSON: it gets 400, but its end is known, so
  // the connection goes on to the next. Only the last request asks for the close, which ends the
  // reading loop below.
  const std::string burst =
      "POST /v1/login/custom-id HTTP/1.1\r\nHost: test\r\nContent-Length: " + std::to_string(login.size()) +
      "\r\n\r\n" + login + GetRequest("/healthz") +
      "POST /v1/login/custom-id HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n{no\r\n0\r\n\r\n" +
      GetRequest("/v1/no-such-route") + GetRequest("/healthz", "Connection: close\r\n");
  // Pieces of 7 and 1 bytes split heads, chunk sizes and bodies at arbitrary places, while the
  // first round sends everything at once.
  for (const std::size_t piece : {burst.size(), std::size_t{7}, std::size_t{1}}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    RawConnection connection(server.port());
    for (std::size_t at = 0; at < burst.size(); at += piece) ASSERT_TRUE(connection.Send(burst.substr(at, piece)));
    std::vector<int> statuses;
    while (const auto answer = connection.Read(2s)) statuses.push_back(answer->status);
    // The login expects 200 in all three rounds: the first creates the account and the later ones
    // sign in to it.
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 400, 404, 200}));
  }
}

}  // namespace
