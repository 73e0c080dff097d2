// The browser's twin of MakeBackendClient.cpp: the server named by ?server= (passed as BackendOptions::server)
// or by product.json, else the one that served the page; always over fetch, never embedded.
#include "engine/core/Log.h"
#include "online/client/FetchTransport.h"
#include "online/client/MakeBackendClient.h"
#include "online/client/ServerAddress.h"
#include "online/client/TransportClient.h"

namespace online {

std::unique_ptr<BackendClient> MakeBackendClient(engine::Engine& engine, const BackendOptions& options) {
  const auto choice = ChooseServer(options.server, nullptr, options.productFile);
  std::string server = PageOrigin();
  if (choice) {
    if (const auto address = ParseServerAddress(choice->address)) {
      server = address->Url();
      engine::Log::Info("backend: server " + server + " (" + choice->source + ")");
    } else {
      engine::Log::Error("backend: the server address of " + choice->source + " is refused: " + address.error() +
                         "; the page's own server serves instead");
    }
  } else {
    // The page came from this origin over whatever the browser accepted; the ticket goes back the same way.
    engine::Log::Info("backend: server " + server + " (the page's own)");
  }
  return std::make_unique<TransportClient>(engine, std::make_unique<FetchTransport>(server));
}

}  // namespace online
