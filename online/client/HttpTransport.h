// The backend over HTTP or HTTPS (cpp-httplib): one kept-alive connection, timeouts on connect, read and write,
// server certificates verified against the system's trust store or a given CA file. Redirects are not followed,
// so the session ticket goes only to the configured server. Answers larger than ANSWER_MAX_BYTES are refused as
// BadResponse.
#pragma once

#include <memory>
#include <string>

#include "online/client/ServerAddress.h"
#include "online/client/Transport.h"

namespace httplib {
class Client;
}

namespace online {

class HttpTransport : public Transport {
 public:
  static constexpr std::size_t ANSWER_MAX_BYTES = 1024 * 1024;

  struct Options {
    ServerAddress server = {};
    std::string caCertFile = {};  // empty: the system's trust store
    int connectTimeoutSeconds = 5;
    int readTimeoutSeconds = 10;
    int writeTimeoutSeconds = 10;
  };

  explicit HttpTransport(Options options);
  ~HttpTransport() override;

  WireResponse Send(const WireRequest& request, const std::string& ticket) override;
  void Abort() override;

 private:
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace online
