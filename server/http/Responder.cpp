#include "server/http/Responder.h"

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

}  // namespace

HttpReply Responder::Respond(HttpRequest& request, const net::ip::address& peer) {
  if (auto preflight = cors_.Preflight(request)) return std::move(*preflight);
  if (request.method() == http::verb::unknown) {
    return ErrorAnswer(501, "not_implemented", "the server does not know this method");
  }
  Target target = ParseTarget(request.target());
  const bool read = request.method() == http::verb::get || request.method() == http::verb::head;
  const bool sitePath = site_ && !IsApiPath(target.path);
  HttpReply reply = sitePath && read ? site_->Serve(request, target.path)
                    : sitePath       ? SiteMethodNotAllowed()
                                     : CallApi(request, std::move(target.path), std::move(target.query), peer);
  std::visit([&](auto& answer) { cors_.Allow(request, answer); }, reply);
  return reply;
}

HttpAnswer Responder::CallApi(HttpRequest& request, std::string path, std::multimap<std::string, std::string> query,
                              const net::ip::address& peer) {
  const bool head = request.method() == http::verb::head;
  std::vector<std::string_view> forwardedFor;
  if (proxies_.Contains(peer)) {
    const auto [first, last] = request.equal_range("X-Forwarded-For");
    for (auto field = first; field != last; ++field) forwardedFor.push_back(field->value());
  }
  ApiRequest call{head ? std::string("GET") : std::string(request.method_string()),
                  std::move(path),
                  std::move(query),
                  std::string(request[http::field::authorization]),
                  std::move(request.body()),
                  proxies_.ClientOf(peer, forwardedFor).to_string()};
  ApiResponse response = api_.Handle(call);
  HttpAnswer answer = JsonAnswer(response.status, std::move(response.body));
  if (response.retryAfterSeconds > 0) answer.set(http::field::retry_after, std::to_string(response.retryAfterSeconds));
  if (!response.allow.empty()) answer.set(http::field::allow, response.allow);
  if (head) answer.body().clear();
  return answer;
}

}  // namespace backend
