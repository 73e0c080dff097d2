// The backend's HTTP front on Boost.Beast: a pool of io_contexts, one thread each, serves the connections, which
// are accepted and read asynchronously; every API request goes to Api on the store workers. Connections beyond
// the caps are refused at once.
#pragma once

#include <memory>

#include "server/core/Service.h"
#include "server/http/HttpOptions.h"

namespace backend {

class HttpServer {
 public:
  HttpServer(Service& service, HttpOptions options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds the listening socket; false when the address is taken or invalid.
  bool Bind();
  // The bound port (the chosen one when the options asked for 0).
  int port() const;
  // Serves until Stop, then answers every request already received and returns.
  void Run();
  // Safe from any thread, and before Run (Run then returns at once).
  void Stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backend
