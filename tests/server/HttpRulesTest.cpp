// starwindow-server on loopback, answering by the rules of HTTP/1.1: methods a path does not take, methods nobody
// knows, the Host field, HTTP/1.0 framing, versions, encoded slashes, and an early answer that a client sending
// its whole body first still reads.
#include <gtest/gtest.h>

#include <fstream>

#include "RawHttp.h"
#include "ServerProcess.h"
#include "TestStores.h"

namespace {

using namespace std::chrono_literals;
using servertest::RawConnection;
using servertest::ServerProcess;
using servertest::TempDir;

// One server answers the whole table, while each case opens a connection of its own, so a case
// that ends in a close cannot disturb the next one.
TEST(HttpRulesTest, EachRequestGetsTheStatusTheRulesGiveIt) {
  TempDir dir;
  const auto site = dir.path() / "site";
  // The inner scope below closes the stream, which flushes the page to disk before the server
  // starts.
  std::filesystem::create_directories(site);
  { std::ofstream(site / "index.html") << "<p>hi</p>"; }
  // Port 0 lets the system pick a free port, which ServerProcess reads back from the line the
  // server prints. The directory is declared before the server, so it is destroyed after the
  // process has been killed.
  ServerProcess server({"--listen", "127.0.0.1:0", "--db", "sqlite:" + (dir.path() / "db.sqlite").string(),
                        "--threads", "2", "--web", site.string()});
  const std::string player = "0123456789abcdef";
  const struct {
    const char* what;
    std::string request;
    int status;
    std::string allow;  // the Allow field expected, or empty for none
    bool closes;
  } cases[] = {
      {"a plain probe", "GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n", 200, "", false},
      {"HEAD of the probe", "HEAD /healthz HTTP/1.1\r\nHost: t\r\n\r\n", 200, "", false},
      {"DELETE of an API path", "DELETE /healthz HTTP/1.1\r\nHost: t\r\n\r\n", 405, "GET, HEAD", false},
      {"TRACE of an API path", "TRACE /v1/user-data/" + player + " HTTP/1.1\r\nHost: t\r\n\r\n", 405, "GET, HEAD",
       false},
      {"GET of a write", "GET /v1/publish HTTP/1.1\r\nHost: t\r\n\r\n", 405, "POST", false},
      {"PUT of a path that reads and writes", "PUT /v1/user-data HTTP/1.1\r\nHost: t\r\nContent-Length: 0\r\n\r\n",
       405, "GET, HEAD, POST", false},
      {"POST of a site file", "POST /index.html HTTP/1.1\r\nHost: t\r\nContent-Length: 0\r\n\r\n", 405, "GET, HEAD",
       false},
      {"DELETE of no path", "DELETE /v1/nothing HTTP/1.1\r\nHost: t\r\n\r\n", 404, "", false},
      {"an unknown method", "FOO /healthz HTTP/1.1\r\nHost: t\r\n\r\n", 501, "", false},
      {"no Host in HTTP/1.1", "GET /healthz HTTP/1.1\r\n\r\n", 400, "", true},
      {"two Host fields", "GET /healthz HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", 400, "", true},
      {"no Host in HTTP/1.0", "GET /healthz HTTP/1.0\r\n\r\n", 200, "", true},
      {"HTTP/1.0 kept alive", "GET /healthz HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", 200, "", false},
      {"a later HTTP/1 minor version is served as HTTP/1.1", "GET /healthz HTTP/1.2\r\nHost: t\r\n\r\n", 200, "",
       false},
      {"HTTP/2 in a request line", "GET /healthz HTTP/2.0\r\nHost: t\r\n\r\n", 505, "", true},
      {"Transfer-Encoding in HTTP/1.0",
       "POST /v1/login/custom-id HTTP/1.0\r\nTransfer-Encoding: chunked\r\nConnection: keep-alive\r\n\r\n"
       "2\r\n{}\r\n0\r\n\r\n",
       400, "", true},
      {"an encoded slash is no separator", "GET /v1%2fuser-data/" + player + " HTTP/1.1\r\nHost: t\r\n\r\n", 404,
       "", false},
      {"an encoded slash in a file path", "GET /index.html%2f HTTP/1.1\r\nHost: t\r\n\r\n", 404, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawConnection connection(server.port());
    ASSERT_TRUE(connection.Send(c.request));
    // An answer to HEAD may state a Content-Length without sending a body. Read must know this, or
    // it would wait for those bytes until its five seconds ran out.
    const bool head = c.request.starts_with("HEAD");
    const auto answer = connection.Read(5s, head);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status) << answer->body;
    // Header gives an empty string for a missing field, so an empty entry in the table also checks
    // that no methods are offered, as with the 404 and 501 cases.
    EXPECT_EQ(answer->Header("Allow"), c.allow);
    // The answer carries the server's own version: requests in HTTP/1.2 and HTTP/2.0 are expected
    // to get HTTP/1.1, and just those in HTTP/1.0 get HTTP/1.0.
    EXPECT_TRUE(answer->head.starts_with(c.request.find("HTTP/1.0") != std::string::npos ? "HTTP/1.0 " : "HTTP/1.1 "))
        << answer->head.substr(0, 12);
    // An expected close returns as soon as it is seen, so its long limit costs nothing when the
    // test passes. An expected open connection has to be watched for the full 200 ms, which the 13
    // such cases turn into about 2.6 seconds.
    EXPECT_EQ(connection.ClosedWithin(c.closes ? 5s : 200ms), c.closes);
  }
}

// A client that sends its whole body before it reads (as simple clients do) still reads the 413.
TEST(HttpRulesTest, ABodyOverTheLimitSentWholeStillReadsItsAnswer) {
  TempDir dir;
  ServerProcess server({"--listen", "127.0.0.1:0", "--db", "sqlite:" + (dir.path() / "db.sqlite").string(),
                        "--threads", "2"});
  const std::string body(8 * 1000 * 1000, ' ');  // more than the socket buffers hold
  RawConnection connection(server.port());
  // The header goes out by itself, so the server can refuse on the Content-Length before any of
  // the body has arrived.
  ASSERT_TRUE(connection.Send("POST /v1/login/custom-id HTTP/1.1\r\nHost: t\r\nContent-Type: application/json\r\n"
                              "Content-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n"));
  // Closing a socket with unread input makes TCP send a reset, which would fail this Send or
  // destroy the answer before it is read.
  ASSERT_TRUE(connection.Send(body)) << "the server reads what the client still sends";
  const auto answer = connection.Read(5s);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 413);
  // The error text has to name the limit, 65536 bytes, so that a client learns what would fit.
  EXPECT_NE(answer->body.find("65536"), std::string::npos) << answer->body;
  EXPECT_TRUE(connection.ClosedWithin(5s));
}

}  // namespace
