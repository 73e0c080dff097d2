// The backend inside the game: the server's own service and JSON API on a SQLite file in the data folder, called
// in-process. A damaged database is moved aside and a fresh one started, with a log line; one that cannot be
// opened makes every request fail as ConnectionFailed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "online/client/Transport.h"

namespace backend {
class Api;
class Service;
}  // namespace backend

namespace online {

class EmbeddedTransport : public Transport {
 public:
  explicit EmbeddedTransport(const std::filesystem::path& databaseFile);
  ~EmbeddedTransport() override;

  WireResponse Send(const WireRequest& request, const std::string& ticket) override;

  // Why the database could not be opened; empty when it is open.
  const std::string& failure() const { return failure_; }

 private:
  std::unique_ptr<backend::Service> service_;
  std::unique_ptr<backend::Api> api_;
  std::string failure_;
};

}  // namespace online
