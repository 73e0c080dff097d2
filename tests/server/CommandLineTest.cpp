// starwindow-server's command line.
#include <gtest/gtest.h>

#include "server/app/CommandLine.h"

namespace {

// Checks ParseCommandLine by handing it lists of flags and values and looking at the options it
// returns or at its refusal. The first two tests read the parsed fields back from lines that are
// accepted; the last one feeds lines that must give no result and must leave a message in the
// error string. The result tests as false on failure, so the accepting tests assert on it before
// they look inside.
TEST(CommandLineTest, ReadsEveryOption) {
  std::string error;
  const auto line = backend::ParseCommandLine({"--listen", "[::1]:9000", "--db", "sqlite:/tmp/x.sqlite", "--threads",
                                               "3", "--rate-per-address", "0", "--rate-per-player", "2.5/10"},
                                              error);
  ASSERT_TRUE(line) << error;
  // The brackets only separate an IPv6 host from its port: [::1]:9000 gives the host ::1, without
  // brackets, and the port 9000.
  EXPECT_EQ(line->http.host, "::1");
  EXPECT_EQ(line->http.port, 9000);
  EXPECT_EQ(line->http.threads, 3);
  EXPECT_EQ(line->db, "sqlite:/tmp/x.sqlite");
  EXPECT_EQ(line->http.api.perAddress.ratePerSecond, 0);
  // A limit is written as rate/burst, so 2.5/10 is 2.5 per second with a burst of 10; a rate of 0
  // may stand alone, as above.
  EXPECT_EQ(line->http.api.perPlayer.ratePerSecond, 2.5);
  EXPECT_EQ(line->http.api.perPlayer.burst, 10);
}

TEST(CommandLineTest, ReadsTheLimitsDeadlinesProxiesSiteOriginsAndOperatorOptions) {
  std::string error;
  // A list of pairs and not a map, because --trusted-proxy and --cors-origin are given twice and
  // the order of their values is checked below.
  const std::vector<std::pair<std::string, std::string>> options = {
      {"--db", "sqlite:x"},
      {"--trusted-proxy", "10.0.0.0/8"},
      {"--trusted-proxy", "::1"},
      {"--max-connections", "50"},
      {"--max-connections-per-address", "5"},
      {"--head-timeout", "0.25"},
      {"--body-timeout", "2"},
      {"--answer-timeout", "90"},
      {"--drain-timeout", "3"},
      {"--idle-timeout", "30"},
      {"--public-value-max", "2048"},
      {"--public-bytes-per-player", "16384"},
      {"--store-threads", "6"},
      {"--store-queue", "40"},
      {"--new-accounts-per-address", "0.5/5"},
      {"--new-accounts", "0"},
      {"--metrics-from", "10.1.0.0/16"},
      {"--access-log", "on"},
      {"--reports-to-hide", "3"},
      {"--web", "build/web/site"},
      {"--cors-origin", "https://play.example"},
      {"--cors-origin", "http://[::1]:8080"},
  };
  std::vector<std::string> args;
  for (const auto& [flag, value] : options) args.insert(args.end(), {flag, value});
  const auto line = backend::ParseCommandLine(args, error);
  ASSERT_TRUE(line) << error;
  ASSERT_EQ(line->http.trustedProxies.size(), 2u);
  EXPECT_EQ(line->http.trustedProxies[0].prefix(), 8);
  EXPECT_EQ(line->http.trustedProxies[1].network().to_string(), "::1");
  EXPECT_EQ(line->http.trustedProxies[1].prefix(), 128);
  EXPECT_EQ(line->http.limits.connections.total, 50u);
  EXPECT_EQ(line->http.limits.connections.perAddress, 5u);
  // Timeouts are in seconds and may have a fraction: 0.25 becomes 250 ms.
  EXPECT_EQ(line->http.limits.headTimeout, std::chrono::milliseconds(250));
  EXPECT_EQ(line->http.limits.bodyTimeout, std::chrono::seconds(2));
  EXPECT_EQ(line->http.limits.idleTimeout, std::chrono::seconds(30));
  EXPECT_EQ(line->http.limits.answerTimeout, std::chrono::seconds(90));
  EXPECT_EQ(line->http.limits.drainTimeout, std::chrono::seconds(3));
  EXPECT_EQ(line->limits.publicValueMaxBytes, 2048u);
  EXPECT_EQ(line->limits.publicBytesPerPlayer, 16384u);
  EXPECT_EQ(line->http.storeWorkers.threads, 6);
  EXPECT_EQ(line->http.storeWorkers.queueMax, 40u);
  EXPECT_EQ(line->http.api.newAccountsPerNetwork.ratePerSecond, 0.5);
  EXPECT_EQ(line->http.api.newAccountsPerNetwork.burst, 5);
  EXPECT_EQ(line->http.api.newAccounts.ratePerSecond, 0) << "0 turns the limit off";
  ASSERT_EQ(line->http.metricsFrom.size(), 1u);
  EXPECT_EQ(line->http.metricsFrom[0].prefix(), 16);
  EXPECT_TRUE(line->accessLog);
  EXPECT_EQ(line->limits.reportsToHide, 3);
  EXPECT_EQ(line->http.webRoot, "build/web/site");
  EXPECT_EQ(line->http.corsOrigins, (std::vector<std::string>{"https://play.example", "http://[::1]:8080"}));
}

TEST(CommandLineTest, RefusesBadOrIncompleteLines) {
  // From the fourth line on, --db is present, so its absence cannot be the reason for the refusal.
  // Several values sit past a range: port 70000 is above 65535, a /40 is longer than the 32 bits
  // of an IPv4 address, and a body timeout of 7200 is refused although it is positive. An origin
  // has to be http or https with a lower-case host and nothing after it but a complete port; even
  // a lone trailing slash is refused.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--listen", "127.0.0.1:8080"},
      {"--db"},
      {"--db", "x", "--listen", "nohost"},
      {"--db", "x", "--listen", "127.0.0.1:70000"},
      {"--db", "x", "--listen", "[::1:80"},
      {"--db", "x", "--threads", "0"},
      {"--db", "x", "--threads", "four"},
      {"--db", "x", "--rate-per-player", "5"},
      {"--db", "x", "--rate-per-player", "5/0"},
      {"--db", "x", "--rate-per-player", "-1/4"},
      {"--db", "x", "--verbose", "yes"},
      {"--db", "x", "--trusted-proxy", "10.0.0.0/40"},
      {"--db", "x", "--trusted-proxy", "proxy.example"},
      {"--db", "x", "--max-connections", "0"},
      {"--db", "x", "--max-connections-per-address", "-3"},
      {"--db", "x", "--head-timeout", "0"},
      {"--db", "x", "--idle-timeout", "soon"},
      {"--db", "x", "--body-timeout", "7200"},
      {"--db", "x", "--answer-timeout", "0"},
      {"--db", "x", "--public-value-max", "0"},
      {"--db", "x", "--public-bytes-per-player", "lots"},
      {"--db", "x", "--store-threads", "0"},
      {"--db", "x", "--store-queue", "-1"},
      {"--db", "x", "--new-accounts", "1/0"},
      {"--db", "x", "--metrics-from", "everyone"},
      {"--db", "x", "--access-log", "yes"},
      {"--db", "x", "--reports-to-hide", "0"},
      {"--db", "x", "--cors-origin", "*"},
      {"--db", "x", "--cors-origin", "https://play.example/"},
      {"--db", "x", "--cors-origin", "https://play.example/game"},
      {"--db", "x", "--cors-origin", "ftp://play.example"},
      {"--db", "x", "--cors-origin", "https://Play.example"},
      {"--db", "x", "--cors-origin", "https://play.example:"},
      {"--db", "x", "--web", ""},
  };
  for (const auto& args : cases) {
    // A new string for each case, so that a message left by an earlier line cannot satisfy the
    // check below.
    std::string error;
    EXPECT_FALSE(backend::ParseCommandLine(args, error)) << testing::PrintToString(args);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
