/*
 * Builds a TransportClient over HTTP when a usable server address is chosen, and over the embedded
 * backend otherwise. A database that fails to open does not stop this: the client is still made,
 * and its transport reports the failure per request and tries again later.
 */
#include "online/client/MakeBackendClient.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "online/client/EmbeddedTransport.h"
#include "online/client/HttpTransport.h"
#include "online/client/ServerAddress.h"
#include "online/client/TransportClient.h"

namespace online {

namespace {

std::unique_ptr<BackendClient> Embedded(engine::Engine& engine, const std::filesystem::path& dataDir) {
  std::filesystem::path file;
  // Without a data folder the path stays empty, which the transport reports as its failure.
  if (!dataDir.empty()) {
    std::error_code ec;
    // The error code keeps this from throwing; a folder that cannot be made shows when the
    // database is opened.
    std::filesystem::create_directories(dataDir, ec);
    file = dataDir / EMBEDDED_DATABASE;
  }
  auto transport = std::make_unique<EmbeddedTransport>(file);
  // Asked before the transport is moved into the client, which leaves this pointer null.
  if (const auto& salvaged = transport->salvaged())
    engine.prefs().Tell({engine::StoreNews::Kind::OnlineRestored, salvaged->restored, salvaged->total});
  if (transport->failure().empty()) {
    engine::Log::Info("backend: embedded, " + file.string());
  } else {
    engine::Log::Error("backend: the embedded backend cannot open its database (" + transport->failure() + ")");
  }
  return std::make_unique<TransportClient>(engine, std::move(transport));
}

}  // namespace

std::unique_ptr<BackendClient> MakeBackendClient(engine::Engine& engine, const BackendOptions& options) {
  // getenv needs a terminated string, which a string_view does not promise.
  const std::string env(SERVER_ENV);
  const auto choice = ChooseServer(options.server, std::getenv(env.c_str()), options.productFile);
  if (!choice) return Embedded(engine, options.dataDir);
  const auto address = ParseServerAddress(choice->address);
  if (!address) {
    engine::Log::Error("backend: the server address of " + choice->source + " is refused: " + address.error() +
                       "; the embedded backend serves instead");
    return Embedded(engine, options.dataDir);
  }
  engine::Log::Info("backend: server " + address->Url() + " (" + choice->source + ")");
  return std::make_unique<TransportClient>(engine, std::make_unique<HttpTransport>(HttpTransport::Options{
                                                       .server = *address, .caCertFile = options.caCertFile}));
}

}  // namespace online
