// httplib::Server whose keep-alive connections wait for their next request in one shared epoll set instead of
// each holding a thread: every worker waits on that set and answers whichever connection has a request ready,
// so a few workers serve many connections fairly. A connection idle for IDLE_SECONDS is closed. Stopping
// answers the requests in flight with "Connection: close" and closes the idle connections.
#pragma once

#include <httplib.h>

#include <cstddef>

namespace backend {

class EventServer : public httplib::Server {
 public:
  static constexpr int IDLE_SECONDS = 5;

  explicit EventServer(std::size_t workers);

  // httplib listens with a backlog of 5, which drops connections that arrive together (their clients then wait
  // for a retransmission); after binding, this raises it to the system's limit.
  void WidenBacklog();

 private:
  class Loop;
  bool process_and_close_socket(socket_t sock) override;

  std::size_t workers_;
  Loop* loop_ = nullptr;  // httplib's task queue while listening
};

}  // namespace backend
