/*
 * Picks one of several outcomes for a request in a fixed order: CORS preflight, unknown method,
 * metrics, site file, API call. The client address is settled first, since admission, metrics
 * access and the reported client depend on it. Most outcomes reach the callback before Respond
 * returns; an admitted API call is queued and answered from a store worker, so what it needs is
 * moved or copied into the job. The Responder must outlive the queued jobs, which hold a pointer
 * to it.
 */
#include "server/http/Responder.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "server/http/Target.h"

namespace backend {

namespace {

// "/v1" and "/v1/x" belong to the API, while "/v1x" goes to the site when there is one.
bool IsApiPath(std::string_view path) { return path == "/healthz" || path.starts_with("/v1/") || path == "/v1"; }

HttpAnswer SiteMethodNotAllowed() {
  HttpAnswer answer = ErrorAnswer(405, "method_not_allowed", "the site's files take GET, HEAD");
  answer.set(http::field::allow, "GET, HEAD");
  return answer;
}

// The body is cleared last, so a HEAD answer keeps the headers made for the full body.
HttpAnswer ToAnswer(ApiResponse response, bool head) {
  HttpAnswer answer = JsonAnswer(response.status, std::move(response.body));
  if (response.retryAfterSeconds > 0) answer.set(http::field::retry_after, std::to_string(response.retryAfterSeconds));
  if (!response.allow.empty()) answer.set(http::field::allow, response.allow);
  if (head) answer.body().clear();
  return answer;
}

// A HEAD call arrives here already renamed to GET, so it counts as a read.
StoreWorkers::Kind KindOf(const ApiRequest& call) {
  if (call.path == "/healthz") return StoreWorkers::Kind::Probe;
  return call.method == "GET" ? StoreWorkers::Kind::Read : StoreWorkers::Kind::Write;
}

// An IPv6 client's /64, which one host or household holds whole; an IPv4 client's own address.
std::string NetworkOf(const net::ip::address& client) {
  if (!client.is_v6()) return client.to_string();
  // Zeroes the last 8 of 16 bytes: 2001:db8:1:2:3:4:5:6 becomes "2001:db8:1:2::/64".
  auto bytes = client.to_v6().to_bytes();
  std::fill(bytes.begin() + 8, bytes.end(), 0);
  return net::ip::address_v6(bytes).to_string() + "/64";
}

}  // namespace

void Responder::Respond(HttpRequest request, const net::ip::address& peer, Done done) {
  std::vector<std::string_view> forwardedFor;
  // The header is collected from trusted peers alone; a request may carry it several times, and
  // ClientOf needs the values in order.
  if (proxies_.Contains(peer)) {
    const auto [first, last] = request.equal_range("X-Forwarded-For");
    for (auto field = first; field != last; ++field) forwardedFor.push_back(field->value());
  }
  const net::ip::address client = proxies_.ClientOf(peer, forwardedFor);
  const auto answer = [&](HttpReply reply, const char* route) { done({std::move(reply), route, client.to_string()}); };
  if (auto preflight = cors_.Preflight(request)) {
    // A preflight is a request like any other for the address's rate.
    ApiRequest asked;
    asked.peer = client.to_string();
    if (auto refused = api_.Admit(asked)) return answer(ToAnswer(std::move(*refused), false), "preflight");
    return answer(std::move(*preflight), "preflight");
  }
  if (request.method() == http::verb::unknown) {
    return answer(ErrorAnswer(501, "not_implemented", "the server does not know this method"), "other");
  }
  Target target = ParseTarget(request.target());
  const bool read = request.method() == http::verb::get || request.method() == http::verb::head;
  // A client outside the allowed networks falls through to the site or API branch, as for any
  // other path.
  if (target.path == "/metrics" && read &&
      std::any_of(metricsAccess_.from.begin(), metricsAccess_.from.end(),
                  [&](const Cidr& network) { return network.Contains(client); })) {
    HttpAnswer metrics;
    metrics.set(http::field::content_type, "text/plain; version=0.0.4; charset=utf-8");
    metrics.set(http::field::cache_control, "no-store");
    metrics.body() = metricsAccess_.text();
    // Sets the length from the full text, so it must come before the body is cleared for HEAD.
    metrics.prepare_payload();
    if (request.method() == http::verb::head) metrics.body().clear();
    return answer(std::move(metrics), "metrics");
  }
  if (site_ && !IsApiPath(target.path)) {
    HttpReply reply = read ? site_->Serve(request, target.path) : SiteMethodNotAllowed();
    std::visit([&](auto& made) { cors_.Allow(request, made); }, reply);
    return answer(std::move(reply), "site");
  }
  const bool head = request.method() == http::verb::head;
  // The body is moved out here, before the request itself is moved into shared ownership below;
  // after that its method and headers are still read for HEAD and CORS.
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
  const char* route = Api::RouteName(call.method, call.path);
  // Copies the client address now, because `call` is moved into the job further down.
  const auto finish = [this, request, head, route, client = call.peer](ApiResponse response, const Done& done) {
    HttpAnswer answer = ToAnswer(std::move(response), head);
    cors_.Allow(*request, answer);
    done({std::move(answer), route, client});
  };
  // Admission runs on the calling thread, so a refused call takes no queue place and no worker.
  if (auto refused = api_.Admit(call)) return finish(std::move(*refused), done);
  const StoreWorkers::Kind kind = KindOf(call);
  // The timer starts inside the job, so the metric covers the store work and not the wait in the
  // queue.
  auto job = [this, finish, done, call = std::make_shared<ApiRequest>(std::move(call))] {
    const auto started = std::chrono::steady_clock::now();
    ApiResponse response = api_.Serve(*call);
    metrics_.StoreCall(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    finish(std::move(response), done);
  };
  if (!workers_.Submit(kind, std::move(job))) {
    ApiResponse busy{503, R"({"error":"unavailable","message":"the server is busy; try again shortly"})", 1};
    // The job took copies of `finish` and `done`, so both are still usable after it was moved
    // away.
    finish(std::move(busy), done);
  }
}

}  // namespace backend
