// Which address a request is counted against: X-Forwarded-For is believed only from a trusted proxy, and then
// its right-most hop that is not itself a trusted proxy is the client.
#include <gtest/gtest.h>

#include "RawHttp.h"
#include "ServerProcess.h"
#include "TestStores.h"

namespace {

using servertest::GetRequest;
using servertest::RawConnection;

TEST(ClientAddressTest, TheAddressLimitCountsTheClientThatTheTrustedProxyNames) {
  servertest::TempDir dir;
  // Two requests per address, then 429; 127.0.0.1 is the proxy, 127.0.0.2 is not.
  servertest::ServerProcess server({"--listen", "127.0.0.1:0", "--db", "sqlite:" + (dir.path() / "db.sqlite").string(),
                                    "--rate-per-address", "0.001/2", "--trusted-proxy", "127.0.0.1/32",
                                    "--trusted-proxy", "10.9.0.0/16"});
  const struct {
    std::string from;
    std::string forwardedFor;  // header lines
    int status;
  } steps[] = {
      {"127.0.0.1", "X-Forwarded-For: 203.0.113.1\r\n", 200},
      {"127.0.0.1", "X-Forwarded-For: 203.0.113.1\r\n", 200},
      {"127.0.0.1", "X-Forwarded-For: 203.0.113.1\r\n", 429},
      {"127.0.0.1", "X-Forwarded-For: 203.0.113.2\r\n", 200},               // another client of the same proxy
      {"127.0.0.1", "X-Forwarded-For: 203.0.113.1, 10.9.3.4\r\n", 429},     // a trusted hop is skipped
      {"127.0.0.1", "X-Forwarded-For: 203.0.113.1 , 127.0.0.1\r\n", 429},   // and so is the proxy itself
      {"127.0.0.1", "X-Forwarded-For: 203.0.113.1, 203.0.113.3\r\n", 200},  // what the client wrote is not believed
      {"127.0.0.1", "X-Forwarded-For: 203.0.113.1\r\nX-Forwarded-For: 203.0.113.3\r\n", 200},  // the last line counts
      {"127.0.0.1", "X-Forwarded-For: 203.0.113.3\r\n", 429},
      {"127.0.0.1", "X-Forwarded-For: [2001:db8::7]:4711\r\n", 200},
      {"127.0.0.1", "X-Forwarded-For: 2001:db8::7\r\n", 200},
      {"127.0.0.1", "X-Forwarded-For: 2001:DB8:0::7\r\n", 429},   // the same address, written otherwise
      {"127.0.0.1", "", 200},                                     // the proxy's own requests
      {"127.0.0.1", "X-Forwarded-For: not-an-address\r\n", 200},  // a malformed hop: the proxy is the client
      {"127.0.0.1", "", 429},
      {"127.0.0.2", "X-Forwarded-For: 198.51.100.1\r\n", 200},  // from an untrusted peer the header is ignored
      {"127.0.0.2", "X-Forwarded-For: 198.51.100.2\r\n", 200},
      {"127.0.0.2", "X-Forwarded-For: 198.51.100.3\r\n", 429},
      {"127.0.0.3", "X-Forwarded-For: 198.51.100.1\r\n", 200},
  };
  int step = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(step++) + " from " + s.from + " " + s.forwardedFor);
    RawConnection connection(server.port(), s.from);
    ASSERT_TRUE(connection.Send(GetRequest("/healthz", s.forwardedFor)));
    const auto answer = connection.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, s.status);
  }
}

}  // namespace
