// The backend inside the game: the server's own service and JSON API on a SQLite file in the data folder, called
// in-process. The file is checked when it opens; a damaged one (or one with another program's tables) gives
// every row it still can to a fresh file and is kept beside it. One that cannot be opened now (busy, a full disk,
// a read-only folder) stays where it is: requests fail as ConnectionFailed, and opening is tried again at a
// request once a few seconds have passed.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "online/client/Transport.h"
#include "server/sqlite/SqliteSalvage.h"

namespace backend {
class Api;
class Service;
}  // namespace backend

namespace online {

class EmbeddedTransport : public Transport {
 public:
  static constexpr std::chrono::seconds REOPEN_PAUSE{5};

  explicit EmbeddedTransport(const std::filesystem::path& databaseFile);
  ~EmbeddedTransport() override;

  WireResponse Send(const WireRequest& request, const std::string& ticket) override;

  // Why the database could not be opened; empty when it is open.
  const std::string& failure() const { return failure_; }
  // What came back when the file was found damaged and set aside at open.
  const std::optional<backend::SalvageCount>& salvaged() const { return salvaged_; }

 private:
  void Open();

  std::filesystem::path file_;
  std::unique_ptr<backend::Service> service_;
  std::unique_ptr<backend::Api> api_;
  std::string failure_;
  std::optional<backend::SalvageCount> salvaged_;
  std::chrono::steady_clock::time_point openedAt_;
};

}  // namespace online
