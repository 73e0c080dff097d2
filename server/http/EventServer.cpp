#include "server/http/EventServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/http/SocketStream.h"

namespace backend {

namespace {

constexpr std::uint64_t WAKE = 0;
constexpr int SWEEP_MS = 1000;

using SteadyClock = std::chrono::steady_clock;

}  // namespace

// httplib's task queue: the accept loop hands each new socket here, and the workers take connections from the
// epoll set as their requests arrive.
class EventServer::Loop : public httplib::TaskQueue {
 public:
  Loop(EventServer& server, std::size_t workers)
      : server_(server), epoll_(epoll_create1(EPOLL_CLOEXEC)), wake_(eventfd(0, EFD_CLOEXEC)) {
    epoll_event event{EPOLLIN, {.u64 = WAKE}};  // level-triggered: once written, it wakes every worker
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
  }
  ~Loop() override {
    server_.loop_ = nullptr;
    close(wake_);
    close(epoll_);
  }

  // Runs on the accept thread; the only task is process_and_close_socket, which parks the new connection.
  void enqueue(std::function<void()> fn) override { fn(); }

  void shutdown() override {
    stopping_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
    for (auto& worker : workers_) worker.join();
    std::lock_guard lock(mutex_);
    idle_.clear();
  }

  void Accept(int fd) { Park(std::make_shared<Connection>(fd)); }

 private:
  struct Connection {
    explicit Connection(int fd) : stream(fd) {}
    SocketStream stream;
    bool registered = false;  // in the epoll set; EPOLLONESHOT disarms it after each wake-up
  };
  struct Parked {
    std::shared_ptr<Connection> connection;
    SteadyClock::time_point since;
  };

  // Waits for the connection's next request without holding a worker. Dropping the last reference closes it.
  // Parked before its socket is armed, since another worker may take it at once; the system call runs outside
  // the lock, with this reference keeping the socket open.
  void Park(std::shared_ptr<Connection> connection) {
    const int socket = connection->stream.socket();
    const int op = std::exchange(connection->registered, true) ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
    std::uint64_t id = 0;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      id = nextId_++;
      idle_.emplace(id, Parked{connection, SteadyClock::now()});
    }
    epoll_event event{EPOLLIN | EPOLLONESHOT, {.u64 = id}};
    if (epoll_ctl(epoll_, op, socket, &event) != 0) Unpark(id);
  }

  // Takes the parked connection of an event; empty when it was closed for idling meanwhile.
  std::shared_ptr<Connection> Unpark(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    const auto it = idle_.find(id);
    if (it == idle_.end()) return nullptr;
    auto connection = std::move(it->second.connection);
    idle_.erase(it);
    return connection;
  }

  void Work() {
    while (!stopping_) {
      epoll_event event;
      const int n = epoll_wait(epoll_, &event, 1, SWEEP_MS);
      if (stopping_) return;
      if (n == 1 && event.data.u64 != WAKE) {
        if (auto connection = Unpark(event.data.u64)) Serve(std::move(connection));
      }
      SweepIdle();
    }
  }

  // Answers the requests the connection has ready, then parks it again; a failure or a close drops it.
  void Serve(std::shared_ptr<Connection> connection) {
    do {
      connection->stream.StartRequest();
      const bool last = stopping_;
      bool closedByClient = false;
      const bool answered = server_.process_request(connection->stream, last, closedByClient, nullptr);
      if (!connection->stream.Flush() || !answered || closedByClient || last) return;
    } while (connection->stream.HasBuffered());
    Park(std::move(connection));
  }

  // At most once a second, by whichever worker comes first.
  void SweepIdle() {
    const auto now = SteadyClock::now();
    auto due = nextSweep_.load();
    if (now.time_since_epoch().count() < due ||
        !nextSweep_.compare_exchange_strong(due,
                                            (now + std::chrono::milliseconds(SWEEP_MS)).time_since_epoch().count())) {
      return;
    }
    std::vector<std::shared_ptr<Connection>> closing;  // closed outside the lock
    std::lock_guard lock(mutex_);
    std::erase_if(idle_, [&](auto& entry) {
      if (now - entry.second.since < std::chrono::seconds(IDLE_SECONDS)) return false;
      closing.push_back(std::move(entry.second.connection));
      return true;
    });
  }

  EventServer& server_;
  int epoll_;
  int wake_;
  std::atomic<bool> stopping_{false};
  std::atomic<SteadyClock::rep> nextSweep_{0};
  std::mutex mutex_;
  std::uint64_t nextId_ = WAKE + 1;
  std::unordered_map<std::uint64_t, Parked> idle_;
  std::vector<std::thread> workers_;
};

EventServer::EventServer(std::size_t workers) : workers_(workers) {
  new_task_queue = [this] {
    loop_ = new Loop(*this, workers_);
    return loop_;
  };
}

void EventServer::WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

bool EventServer::process_and_close_socket(socket_t sock) {
  const int on = 1;
  setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  loop_->Accept(sock);
  return true;
}

}  // namespace backend
