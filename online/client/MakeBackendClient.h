// Chooses and makes the game's backend client: a server named by --server, else by $STARWINDOW_SERVER, else by
// the "server" member of the product file's text the caller gives (assets/product.json); with none of them, the
// embedded backend in <data folder>/backend.sqlite3. An address that cannot be used is logged as an error and the
// embedded backend serves instead.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "online/client/BackendClient.h"

namespace online {

inline constexpr std::string_view SERVER_ENV = "STARWINDOW_SERVER";
inline constexpr std::string_view EMBEDDED_DATABASE = "backend.sqlite3";

struct BackendOptions {
  std::optional<std::string> server = {};       // --server URL
  std::filesystem::path dataDir = {};           // where the embedded backend keeps its database
  std::string caCertFile = {};                  // trust this CA file instead of the system's for https
  std::optional<std::string> productFile = {};  // the product file's text, when there is one
};

// The client joins `engine`'s frames and is its BackendClient service until destroyed; destroy it before the
// engine.
std::unique_ptr<BackendClient> MakeBackendClient(engine::Engine& engine, const BackendOptions& options);

// The first server address of the three sources that is given and not empty, with the name of its source.
struct ServerChoice {
  std::string address;
  std::string source;  // "--server", "STARWINDOW_SERVER" or "product.json"
};
std::optional<ServerChoice> ChooseServer(const std::optional<std::string>& flag, const char* environment,
                                         const std::optional<std::string>& productFileText);

}  // namespace online
