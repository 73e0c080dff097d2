#include "server/http/Responder.h"

#include <algorithm>
#include <vector>

#include "server/http/Target.h"

namespace backend {

namespace {

bool IsApiPath(std::string_view path) { return path == "/healthz" || path.starts_with("/v1/") || path == "/v1"; }

HttpAnswer SiteMethodNotAllowed() {
  HttpAnswer answer = ErrorAnswer(405, "method_not_allowed", "the site's files take GET, HEAD");
  answer.set(http::field::allow, "GET, HEAD");
  return answer;
}

HttpAnswer ToAnswer(ApiResponse response, bool head) {
  HttpAnswer answer = JsonAnswer(response.status, std::move(response.body));
  if (response.retryAfterSeconds > 0) answer.set(http::field::retry_after, std::to_string(response.retryAfterSeconds));
  if (!response.allow.empty()) answer.set(http::field::allow, response.allow);
  if (head) answer.body().clear();
  return answer;
}

StoreWorkers::Kind KindOf(const ApiRequest& call) {
  if (call.path == "/healthz") return StoreWorkers::Kind::Probe;
  return call.method == "GET" ? StoreWorkers::Kind::Read : StoreWorkers::Kind::Write;
}

// An IPv6 client's /64, which one host or household holds whole; an IPv4 client's own address.
std::string NetworkOf(const net::ip::address& client) {
  if (!client.is_v6()) return client.to_string();
  auto bytes = client.to_v6().to_bytes();
  std::fill(bytes.begin() + 8, bytes.end(), 0);
  return net::ip::address_v6(bytes).to_string() + "/64";
}

}  // namespace

void Responder::Respond(HttpRequest request, const net::ip::address& peer, Done done) {
  std::vector<std::string_view> forwardedFor;
  if (proxies_.Contains(peer)) {
    const auto [first, last] = request.equal_range("X-Forwarded-For");
    for (auto field = first; field != last; ++field) forwardedFor.push_back(field->value());
  }
  const net::ip::address client = proxies_.ClientOf(peer, forwardedFor);
  if (auto preflight = cors_.Preflight(request)) {
    // A preflight is a request like any other for the address's rate.
    ApiRequest asked;
    asked.peer = client.to_string();
    if (auto refused = api_.Admit(asked)) {
      HttpAnswer answer = ToAnswer(std::move(*refused), false);
      return done(std::move(answer));
    }
    return done(std::move(*preflight));
  }
  if (request.method() == http::verb::unknown) {
    return done(ErrorAnswer(501, "not_implemented", "the server does not know this method"));
  }
  Target target = ParseTarget(request.target());
  const bool read = request.method() == http::verb::get || request.method() == http::verb::head;
  if (site_ && !IsApiPath(target.path)) {
    HttpReply reply = read ? site_->Serve(request, target.path) : SiteMethodNotAllowed();
    std::visit([&](auto& answer) { cors_.Allow(request, answer); }, reply);
    return done(std::move(reply));
  }
  const bool head = request.method() == http::verb::head;
  ApiRequest call{head ? std::string("GET") : std::string(request.method_string()),
                  std::move(target.path),
                  std::move(target.query),
                  std::string(request[http::field::authorization]),
                  std::move(request.body()),
                  client.to_string(),
                  NetworkOf(client)};
  CallApi(std::make_shared<const HttpRequest>(std::move(request)), std::move(call), std::move(done));
}

void Responder::CallApi(std::shared_ptr<const HttpRequest> request, ApiRequest call, Done done) {
  const bool head = request->method() == http::verb::head;
  const auto finish = [this, request, head](ApiResponse response, const Done& done) {
    HttpAnswer answer = ToAnswer(std::move(response), head);
    cors_.Allow(*request, answer);
    done(std::move(answer));
  };
  if (auto refused = api_.Admit(call)) return finish(std::move(*refused), done);
  const StoreWorkers::Kind kind = KindOf(call);
  auto job = [this, finish, done, call = std::make_shared<ApiRequest>(std::move(call))] {
    finish(api_.Serve(*call), done);
  };
  if (!workers_.Submit(kind, std::move(job))) {
    ApiResponse busy{503, R"({"error":"unavailable","message":"the server is busy; try again shortly"})", 1};
    finish(std::move(busy), done);
  }
}

}  // namespace backend
