// Request bodies and query strings through the JSON API on a SQLite store. The first byte picks the route, the
// rest is the body (POST), the query string (leaderboards, batch reads) or the path segment (user data). Every
// answer must be a JSON object with a known status; errors carry "error" and "message"; the store never fails.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "server/core/Api.h"
#include "server/sqlite/SqliteStore.h"

namespace {

struct Backend {
  std::filesystem::path dir;
  std::unique_ptr<backend::Service> service;
  std::unique_ptr<backend::Api> api;
  std::string authorization;

  Backend() {
    std::string pattern = (std::filesystem::temp_directory_path() / "starwindow-fuzz.XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    service = std::make_unique<backend::Service>(std::make_shared<backend::SqliteStore>(dir / "backend.sqlite"));
    api = std::make_unique<backend::Api>(*service);
    const auto login = service->LoginWithCustomId({"fuzzer0000000000000000000000000", true});
    if (!login) std::abort();
    authorization = "Bearer " + login.value().sessionTicket;
  }
  ~Backend() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

std::multimap<std::string, std::string> ParseQuery(const std::string& text) {
  std::multimap<std::string, std::string> query;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    const std::size_t end = std::min(text.find('&', begin), text.size());
    const std::string pair = text.substr(begin, end - begin);
    const std::size_t eq = pair.find('=');
    query.emplace(pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1));
    begin = end + 1;
  }
  return query;
}

void Check(const backend::ApiResponse& response) {
  const auto body = nlohmann::json::parse(response.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) std::abort();
  switch (response.status) {
    case 200: return;
    case 400:
    case 401:
    case 404:
    case 413:
    case 429: break;
    default: std::abort();  // 500 would mean the store failed on some input
  }
  if (!body.contains("error") || !body["error"].is_string() || !body.contains("message")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Backend backend;
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  backend::ApiRequest request{"POST", "", {}, backend.authorization, "", "fuzz"};
  const int route = data[0] % 9;
  constexpr const char* POST_PATHS[] = {"/v1/login/custom-id", "/v1/account/display-name", "/v1/user-data",
                                        "/v1/statistics"};
  if (route < 4) {
    request.path = POST_PATHS[route];
    request.body = rest;
  } else if (route < 6) {
    request.method = "GET";
    request.path = route == 4 ? "/v1/leaderboards/UserData" : "/v1/leaderboards/UserData/around-me";
    request.query = ParseQuery(rest);
  } else if (route == 6) {
    request.method = "GET";
    request.path = "/v1/user-data/" + rest;
  } else if (route == 7) {
    request.path = "/v1/publish";
    request.body = rest;
  } else {
    request.method = "GET";
    request.path = "/v1/user-data";
    request.query = ParseQuery(rest);
  }
  Check(backend.api->Handle(request));
  return 0;
}
