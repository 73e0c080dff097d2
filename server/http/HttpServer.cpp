#include "server/http/HttpServer.h"

#include <thread>

#include "server/http/EventServer.h"

namespace backend {

namespace {

std::string ErrorBody(int status) {
  switch (status) {
    case 413: return R"({"error":"payload_too_large","message":"the body is too large"})";
    case 404: return R"({"error":"not_found","message":"no such route"})";
    case 400: return R"({"error":"invalid_request","message":"the request is malformed"})";
    default: return R"({"error":"internal","message":"the service failed; try again later"})";
  }
}

}  // namespace

HttpServer::HttpServer(Service& service, HttpOptions options)
    : options_(std::move(options)),
      api_(service, options_.api),
      server_(std::make_unique<EventServer>(static_cast<size_t>(std::max(1, options_.threads)))) {
  server_->set_payload_max_length(service.limits().bodyMaxBytes);
  server_->set_tcp_nodelay(true);

  const auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    ApiRequest request{
        req.method, req.path,       {req.params.begin(), req.params.end()}, req.get_header_value("Authorization"),
        req.body,   req.remote_addr};
    const ApiResponse response = api_.Handle(request);
    res.status = response.status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(response.body, "application/json");
  };
  server_->Get(".*", handle);
  server_->Post(".*", handle);
  server_->Put(".*", handle);
  server_->Patch(".*", handle);
  server_->Delete(".*", handle);
  server_->Options(".*", handle);

  // Answers that httplib makes itself (body too large, unparsable request) get the same error shape.
  server_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    res.set_content(ErrorBody(res.status), "application/json");
    return httplib::Server::HandlerResponse::Handled;
  }));
  server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content(ErrorBody(500), "application/json");
  });
}

HttpServer::~HttpServer() = default;

bool HttpServer::Bind() {
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
  } else if (server_->bind_to_port(options_.host, options_.port)) {
    port_ = options_.port;
  }
  if (port_ <= 0) return false;
  server_->WidenBacklog();
  return true;
}

void HttpServer::Run() {
  running_ = true;
  if (!stopRequested_) server_->listen_after_bind();
  running_ = false;
}

// httplib ignores a stop that comes before its accept loop has started, so wait for the loop (or for Run to
// have given up) first. A Stop before Run makes Run return at once.
void HttpServer::Stop() {
  stopRequested_ = true;
  while (running_ && !server_->is_running()) std::this_thread::yield();
  server_->stop();
}

}  // namespace backend
