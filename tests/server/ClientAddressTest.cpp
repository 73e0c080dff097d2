// Which address a request is counted against: X-Forwarded-For is believed only from a trusted proxy, and then
// its right-most hop that is not itself a trusted proxy is the client. New accounts are counted per client
// network (an IPv6 client's /64) and for everyone, and preflights count against the address's rate.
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

std::string SignUp(int n, const std::string& forwardedFor) {
  const std::string body = R"({"custom_id":"clientaddress)" + std::string(12, '0') + std::to_string(100 + n) +
                           R"(","create_account":true})";
  return "POST /v1/login/custom-id HTTP/1.1\r\nHost: t\r\nContent-Type: application/json\r\n" + forwardedFor +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(ClientAddressTest, NewAccountsAreCountedPerNetworkAndForEveryone) {
  servertest::TempDir dir;
  servertest::ServerProcess server({"--listen", "127.0.0.1:0", "--db", "sqlite:" + (dir.path() / "db.sqlite").string(),
                                    "--rate-per-address", "0", "--new-accounts-per-address", "0.001/2",
                                    "--new-accounts", "0.001/6", "--trusted-proxy", "127.0.0.1/32"});
  const struct {
    std::string forwardedFor;
    int status;
  } steps[] = {
      {"X-Forwarded-For: 203.0.113.1\r\n", 200},
      {"X-Forwarded-For: 203.0.113.1\r\n", 200},
      {"X-Forwarded-For: 203.0.113.1\r\n", 429},
      {"X-Forwarded-For: 203.0.113.2\r\n", 200},                 // another address
      {"X-Forwarded-For: 2001:db8:1:2::1\r\n", 200},
      {"X-Forwarded-For: 2001:db8:1:2:ffff::9\r\n", 200},
      {"X-Forwarded-For: 2001:db8:1:2:abcd::1\r\n", 429},        // the same /64
      {"X-Forwarded-For: 2001:db8:1:3::1\r\n", 200},             // the next /64: the sixth account in all
      {"X-Forwarded-For: 198.51.100.1\r\n", 429},                // everyone's limit
  };
  int step = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(step) + " " + s.forwardedFor);
    RawConnection connection(server.port());
    ASSERT_TRUE(connection.Send(SignUp(step++, s.forwardedFor)));
    const auto answer = connection.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, s.status) << answer->body;
    EXPECT_EQ(answer->Header("Retry-After").empty(), answer->status != 429);
  }
  RawConnection known(server.port());
  const std::string again = R"({"custom_id":"clientaddress000000000000100","create_account":false})";
  ASSERT_TRUE(known.Send("POST /v1/login/custom-id HTTP/1.1\r\nHost: t\r\nX-Forwarded-For: 203.0.113.1\r\n"
                         "Content-Length: " +
                         std::to_string(again.size()) + "\r\n\r\n" + again));
  const auto signIn = known.Read();
  ASSERT_TRUE(signIn);
  EXPECT_EQ(signIn->status, 200) << "signing in to an account that exists is not a new account";
}

TEST(ClientAddressTest, PreflightsCountAgainstTheAddressRate) {
  servertest::TempDir dir;
  servertest::ServerProcess server({"--listen", "127.0.0.1:0", "--db", "sqlite:" + (dir.path() / "db.sqlite").string(),
                                    "--rate-per-address", "0.001/3", "--cors-origin", "https://play.example"});
  const std::string preflight =
      "OPTIONS /v1/user-data HTTP/1.1\r\nHost: t\r\nOrigin: https://play.example\r\n"
      "Access-Control-Request-Method: POST\r\n\r\n";
  const int expected[] = {204, 204, 204, 429, 429};
  for (const int status : expected) {
    RawConnection connection(server.port());
    ASSERT_TRUE(connection.Send(preflight));
    const auto answer = connection.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, status);
  }
  RawConnection probe(server.port());
  ASSERT_TRUE(probe.Send(GetRequest("/healthz")));
  const auto answer = probe.Read();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 429) << "the preflights took the address's tokens";
}

}  // namespace
