// The backend's HTTP front: cpp-httplib with a fixed pool of worker threads (EventServer), every request
// handed to Api.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "server/core/Api.h"

namespace backend {

class EventServer;

struct HttpOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0 picks a free port
  int threads = 4;
  ApiOptions api;
};

class HttpServer {
 public:
  HttpServer(Service& service, HttpOptions options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds the listening socket; false when the address is taken or invalid.
  bool Bind();
  // The bound port (the chosen one when the options asked for 0).
  int port() const { return port_; }
  // Serves until Stop, then answers the requests in flight and returns.
  void Run();
  // Safe from any thread, and before Run.
  void Stop();

 private:
  HttpOptions options_;
  Api api_;
  std::unique_ptr<EventServer> server_;
  int port_ = 0;
  std::atomic<bool> running_{false};
  std::atomic<bool> stopRequested_{false};
};

}  // namespace backend
