// Which server the game's backend client talks to; shared by the desktop and the browser.
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "online/client/MakeBackendClient.h"

namespace online {

namespace {

// The "server" member of the product file; a member of another kind is logged and ignored.
std::optional<std::string> ProductServer(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto root = nlohmann::json::parse(*text, nullptr, false);
  if (!root.is_object()) return std::nullopt;
  const auto server = root.find("server");
  if (server == root.end()) return std::nullopt;
  if (!server->is_string()) {
    engine::Log::Warning("backend: \"server\" in product.json is not a text; ignored");
    return std::nullopt;
  }
  return server->get<std::string>();
}

}  // namespace

std::optional<ServerChoice> ChooseServer(const std::optional<std::string>& flag, const char* environment,
                                         const std::optional<std::string>& productFileText) {
  if (flag && !flag->empty()) return ServerChoice{*flag, "--server"};
  if (environment && *environment) return ServerChoice{environment, std::string(SERVER_ENV)};
  if (auto product = ProductServer(productFileText); product && !product->empty()) {
    return ServerChoice{*product, "product.json"};
  }
  return std::nullopt;
}

}  // namespace online
