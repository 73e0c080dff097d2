// Which peers may say who their client is: a request from an address in one of these networks is attributed to
// the right-most address of its X-Forwarded-For list that is not itself a trusted proxy. Every other request is
// attributed to its peer, whatever its headers say.
#pragma once

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/network_v4.hpp>
#include <boost/asio/ip/network_v6.hpp>

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace backend {

class Cidr {
 public:
  // "ADDRESS/BITS" or a bare address (all bits), IPv4 or IPv6; nullopt for anything else.
  static std::optional<Cidr> Parse(std::string_view text);
  bool Contains(const boost::asio::ip::address& address) const;

  boost::asio::ip::address network() const;  // as written, host bits and all
  int prefix() const;                        // leading bits that must match

 private:
  using Range = std::variant<boost::asio::ip::network_v4, boost::asio::ip::network_v6>;
  explicit Cidr(Range range) : range_(range) {}

  Range range_;
};

// An IPv4 address that reaches a dual-stack socket as ::ffff:a.b.c.d, back in its IPv4 form.
boost::asio::ip::address Unmapped(const boost::asio::ip::address& address);

class TrustedProxies {
 public:
  TrustedProxies() = default;
  explicit TrustedProxies(std::vector<Cidr> networks) : networks_(std::move(networks)) {}

  bool Contains(const boost::asio::ip::address& address) const;

  // The client of a request that came from `peer` with the given X-Forwarded-For lists (each header's value,
  // in the order received). A malformed hop ends the walk at the last address that was trusted to name it.
  boost::asio::ip::address ClientOf(const boost::asio::ip::address& peer,
                                    const std::vector<std::string_view>& forwardedFor) const;

 private:
  std::vector<Cidr> networks_;
};

}  // namespace backend
