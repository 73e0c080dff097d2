/*
 * Routes a request in a fixed order: a CORS preflight is answered first, then the site takes GET
 * and HEAD outside the API paths, and the Api gets the rest. The CORS headers are added last, to
 * whichever kind of answer came out.
 */
#include "server/http/Responder.h"

#include <vector>

#include "server/http/Target.h"

namespace backend {

namespace {

// "/v1" and "/v1/x" go to the API, while "/v1x" does not.
bool IsApiPath(std::string_view path) { return path == "/healthz" || path.starts_with("/v1/") || path == "/v1"; }

}  // namespace

HttpReply Responder::Respond(HttpRequest& request, const net::ip::address& peer) {
  if (auto preflight = cors_.Preflight(request)) return std::move(*preflight);
  Target target = ParseTarget(request.target());
  const bool read = request.method() == http::verb::get || request.method() == http::verb::head;
  // Without a site, every path goes to the Api, which then answers the unknown ones too.
  HttpReply reply = site_ && read && !IsApiPath(target.path)
                        ? site_->Serve(request, target.path)
                        : CallApi(request, std::move(target.path), std::move(target.query), peer);
  // CallApi has moved the body out of the request by now, but its header fields are still intact
  // for this step.
  std::visit([&](auto& answer) { cors_.Allow(request, answer); }, reply);
  return reply;
}

HttpAnswer Responder::CallApi(HttpRequest& request, std::string path, std::multimap<std::string, std::string> query,
                              const net::ip::address& peer) {
  const bool head = request.method() == http::verb::head;
  std::vector<std::string_view> forwardedFor;
  // The header is read only when the direct peer is a trusted proxy, since anyone else could write
  // any address into it. The field may occur several times, and the values keep their order
  // because ClientOf reads them from the last to the first.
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
  // JsonAnswer has already set Content-Length, so clearing the body here keeps the length a GET
  // would report.
  if (head) answer.body().clear();
  return answer;
}

}  // namespace backend
