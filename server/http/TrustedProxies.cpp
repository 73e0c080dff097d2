/*
 * Decides which address a request is attributed to by walking the forwarded list from its right
 * end, where the nearest proxy wrote, for as long as the address in hand is trusted. Addresses are
 * brought to one form by Unmapped before they are compared, so an IPv4 network also matches IPv4
 * clients seen through an IPv6 socket.
 */
#include "server/http/TrustedProxies.h"

#include <charconv>
#include <string>

namespace backend {

namespace {

using boost::asio::ip::address;

std::optional<address> ParseAddress(std::string_view text) {
  boost::system::error_code ec;
  const address parsed = boost::asio::ip::make_address(std::string(text), ec);
  if (ec) return std::nullopt;
  return Unmapped(parsed);
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// One hop of X-Forwarded-For: an address, "[v6]", "[v6]:port" or "v4:port".
std::optional<address> ParseHop(std::string_view hop) {
  hop = Trim(hop);
  if (hop.starts_with('[')) {
    const auto close = hop.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return ParseAddress(hop.substr(1, close - 1));
  }
  if (const auto colon = hop.find(':'); colon != std::string_view::npos && hop.find(':', colon + 1) == hop.npos) {
    hop = hop.substr(0, colon);  // v4:port
  }
  return ParseAddress(hop);
}

}  // namespace

address Unmapped(const address& a) {
  if (a.is_v6() && a.to_v6().is_v4_mapped()) {
    return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, a.to_v6());
  }
  return a;
}

std::optional<Cidr> Cidr::Parse(std::string_view text) {
  const auto slash = text.find('/');
  const auto network = ParseAddress(text.substr(0, slash));
  if (!network) return std::nullopt;
  const int bits = network->is_v4() ? 32 : 128;
  int prefix = bits;
  if (slash != std::string_view::npos) {
    const std::string_view digits = text.substr(slash + 1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), prefix);
    // from_chars stops at the first non-digit and accepts a minus sign, hence the checks on the
    // end and on the sign: "8x" and "-1" both fail.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || prefix < 0 || prefix > bits) {
      return std::nullopt;
    }
  }
  if (network->is_v4()) return Cidr(boost::asio::ip::network_v4(network->to_v4(), static_cast<unsigned short>(prefix)));
  return Cidr(boost::asio::ip::network_v6(network->to_v6(), static_cast<unsigned short>(prefix)));
}

bool Cidr::Contains(const address& candidate) const {
  const address a = Unmapped(candidate);
  if (const auto* v4 = std::get_if<boost::asio::ip::network_v4>(&range_)) {
    return a.is_v4() && boost::asio::ip::network_v4(a.to_v4(), v4->prefix_length()).network() == v4->network();
  }
  const auto& v6 = std::get<boost::asio::ip::network_v6>(range_);
  return a.is_v6() && boost::asio::ip::network_v6(a.to_v6(), v6.prefix_length()).network() == v6.network();
}

address Cidr::network() const {
  return std::visit([](const auto& range) { return address(range.address()); }, range_);
}

int Cidr::prefix() const {
  return std::visit([](const auto& range) { return static_cast<int>(range.prefix_length()); }, range_);
}

bool TrustedProxies::Contains(const address& a) const {
  for (const auto& network : networks_) {
    if (network.Contains(a)) return true;
  }
  return false;
}

address TrustedProxies::ClientOf(const address& peer, const std::vector<std::string_view>& forwardedFor) const {
  address client = Unmapped(peer);
  for (auto header = forwardedFor.rbegin(); header != forwardedFor.rend(); ++header) {
    std::string_view list = *header;
    while (Contains(client)) {
      // This header is used up, so the walk goes on in the one received before it.
      if (Trim(list).empty()) break;
      const auto comma = list.rfind(',');
      const auto hop = ParseHop(comma == std::string_view::npos ? list : list.substr(comma + 1));
      if (!hop) return client;
      client = *hop;
      list = comma == std::string_view::npos ? std::string_view{} : list.substr(0, comma);
    }
    if (!Contains(client)) return client;
  }
  return client;
}

}  // namespace backend
