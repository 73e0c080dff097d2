// Networks given as CIDR, in IPv4 and IPv6, and the client that a forwarded request names.
#include <gtest/gtest.h>

#include "server/http/TrustedProxies.h"

namespace {

using backend::Cidr;
using boost::asio::ip::make_address;

// Checks network matching first, then the choice of client that builds on it. Networks are parsed
// from text and probed around their edges; the second test makes a proxy list from two of them and
// asks which client a peer and its headers name. In both, an IPv4-mapped IPv6 address counts as
// its IPv4 form.
TEST(TrustedProxiesTest, ParsesNetworksAndMatchesTheirAddresses) {
  const struct {
    std::string cidr;
    std::vector<std::string> inside, outside;
  } cases[] = {
      {"10.0.0.0/8", {"10.0.0.1", "10.255.255.255", "::ffff:10.1.2.3"}, {"11.0.0.0", "9.255.255.255", "::1"}},
      {"192.168.4.0/22", {"192.168.4.0", "192.168.7.255"}, {"192.168.8.0", "192.168.3.255"}},
      {"127.0.0.1", {"127.0.0.1"}, {"127.0.0.2"}},
      {"0.0.0.0/0", {"1.2.3.4", "255.255.255.255"}, {"::2"}},
      {"::1/128", {"::1"}, {"::2", "127.0.0.1"}},
      {"2001:db8::/33", {"2001:db8::1", "2001:db8:7fff::1"}, {"2001:db8:8000::", "2001:db9::"}},
      {"fd00::/8", {"fdff:ffff::1"}, {"fe00::1", "10.0.0.1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cidr);
    const auto network = Cidr::Parse(c.cidr);
    // Stops here on a failed parse, since the loops below dereference the result.
    ASSERT_TRUE(network);
    for (const auto& a : c.inside) EXPECT_TRUE(network->Contains(make_address(a))) << a;
    for (const auto& a : c.outside) EXPECT_FALSE(network->Contains(make_address(a))) << a;
  }
  for (const std::string bad :
       {"", "10.0.0.0/33", "::/129", "10.0.0.0/", "10.0.0.0/-1", "10.0.0/8", "host/8", "10.0.0.0/8x", "[::1]/128"}) {
    EXPECT_FALSE(Cidr::Parse(bad)) << bad;
  }
}

TEST(TrustedProxiesTest, TheClientIsTheRightMostHopThatIsNotTrusted) {
  const backend::TrustedProxies proxies({*Cidr::Parse("10.0.0.0/8"), *Cidr::Parse("fd00::/8")});
  const struct {
    std::string peer;
    std::vector<std::string_view> headers;
    std::string client;
  } cases[] = {
      {"10.0.0.1", {"1.1.1.1"}, "1.1.1.1"},
      {"10.0.0.1", {"9.9.9.9, 1.1.1.1"}, "1.1.1.1"},
      {"10.0.0.1", {"1.1.1.1, 10.2.2.2"}, "1.1.1.1"},
      {"10.0.0.1", {"1.1.1.1", "10.2.2.2"}, "1.1.1.1"},
      {"10.0.0.1", {"10.3.3.3, 10.2.2.2"}, "10.3.3.3"},  // nothing but proxies: the first of them
      {"10.0.0.1", {}, "10.0.0.1"},
      {"10.0.0.1", {""}, "10.0.0.1"},
      {"10.0.0.1", {"garbage, 1.1.1.1"}, "1.1.1.1"},
      {"10.0.0.1", {"1.1.1.1, garbage"}, "10.0.0.1"},
      {"10.0.0.1", {"1.1.1.1:8080"}, "1.1.1.1"},
      {"fd00::1", {"[2001:db8::1]:443"}, "2001:db8::1"},
      {"::ffff:10.0.0.1", {"2001:db8::2"}, "2001:db8::2"},
      {"10.0.0.1", {"::ffff:1.1.1.1"}, "1.1.1.1"},
      {"8.8.8.8", {"1.1.1.1"}, "8.8.8.8"},  // an untrusted peer names nobody
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.peer + " " + testing::PrintToString(c.headers));
    EXPECT_EQ(proxies.ClientOf(make_address(c.peer), c.headers).to_string(), c.client);
  }
}

}  // namespace
