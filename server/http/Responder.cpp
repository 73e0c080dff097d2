#include "server/http/Responder.h"

#include <vector>

#include "server/core/JsonWriter.h"
#include "server/http/Target.h"

namespace backend {

namespace {

constexpr std::string_view JSON_TYPE = "application/json";

HttpAnswer JsonAnswer(int status, std::string body) {
  HttpAnswer answer;
  answer.result(static_cast<unsigned>(status));
  answer.set(http::field::content_type, JSON_TYPE);
  answer.set(http::field::cache_control, "no-store");
  answer.body() = std::move(body);
  answer.prepare_payload();
  return answer;
}

}  // namespace

HttpAnswer ErrorAnswer(int status, std::string_view code, std::string_view message) {
  JsonWriter body;
  body.BeginObject().Key("error").String(code).Key("message").String(message).EndObject();
  return JsonAnswer(status, body.Take());
}

HttpAnswer Responder::Respond(HttpRequest& request, const net::ip::address& peer) {
  const bool head = request.method() == http::verb::head;
  Target target = ParseTarget(request.target());

  std::vector<std::string_view> forwardedFor;
  if (proxies_.Contains(peer)) {
    const auto [first, last] = request.equal_range("X-Forwarded-For");
    for (auto field = first; field != last; ++field) forwardedFor.push_back(field->value());
  }
  ApiRequest call{head ? std::string("GET") : std::string(request.method_string()),
                  std::move(target.path),
                  std::move(target.query),
                  std::string(request[http::field::authorization]),
                  std::move(request.body()),
                  proxies_.ClientOf(peer, forwardedFor).to_string()};
  ApiResponse response = api_.Handle(call);
  HttpAnswer answer = JsonAnswer(response.status, std::move(response.body));
  if (head) answer.body().clear();
  return answer;
}

}  // namespace backend
