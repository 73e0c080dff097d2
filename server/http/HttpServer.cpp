#include "server/http/HttpServer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "server/http/Connection.h"
#include "server/http/Network.h"
#include "server/http/OpenConnections.h"
#include "server/http/Responder.h"

namespace backend {

namespace {

constexpr auto ACCEPT_PAUSE = std::chrono::milliseconds(100);  // after running out of file descriptors

// A connection over a cap gets its answer in one non-blocking send and is closed; what it sent first is read
// away so that the close does not reset the answer.
void Refuse(tcp::socket& socket, int status, std::string_view code, std::string_view message) {
  HttpAnswer answer = ErrorAnswer(status, code, message);
  answer.set(http::field::retry_after, "1");
  answer.keep_alive(false);
  std::ostringstream bytes;
  bytes << answer;
  beast::error_code ignored;
  // This runs on the accepting thread, so neither the receive nor the send may wait for a slow
  // client; if nothing has arrived yet, the receive just fails and the answer still goes out.
  socket.non_blocking(true, ignored);
  std::array<char, 16 * 1024> drain;
  socket.receive(net::buffer(drain), 0, ignored);
  socket.send(net::buffer(bytes.str()), 0, ignored);
  socket.shutdown(tcp::socket::shutdown_send, ignored);
  socket.close(ignored);
}

}  // namespace

class HttpServer::Impl {
 public:
  Impl(Service& service, HttpOptions options)
      : service_(service),
        options_(std::move(options)),
        api_(service, options_.api),
        responder_(api_, workers_, metrics_,
                   MetricsAccess{options_.metricsFrom,
                                 [this] {
                                   return metrics_.Text({connections_.total(), workers_.queued(),
                                                         service_.boardEntries(), service_.accountsCreated()});
                                 }},
                   TrustedProxies(options_.trustedProxies),
                   options_.webRoot.empty() ? std::nullopt : std::optional<StaticFiles>(options_.webRoot),
                   Cors(options_.corsOrigins)),
        connections_(options_.limits.connections),
        context_{responder_,      connections_, metrics_, options_.limits, service.limits().bodyMaxBytes,
                 stopping_,       options_.accessLog} {
    for (int i = 0; i < std::max(1, options_.threads); ++i) {
      pool_.push_back(std::make_unique<net::io_context>(1));
      work_.emplace_back(pool_.back()->get_executor());
    }
    acceptor_.emplace(*pool_.front());
    pause_.emplace(*pool_.front());
    drain_.emplace(*pool_.front());
  }

  // Each step runs only if the one before it succeeded, and the first resolved endpoint is the
  // only one tried. The port is read back from the socket because port 0 lets the system choose.
  bool Bind() {
    beast::error_code ec;
    tcp::resolver resolver(*pool_.front());
    const auto endpoints = resolver.resolve(options_.host, std::to_string(options_.port),
                                            tcp::resolver::numeric_service | tcp::resolver::passive, ec);
    if (ec || endpoints.empty()) return false;
    const tcp::endpoint endpoint = *endpoints.begin();
    acceptor_->open(endpoint.protocol(), ec);
    if (!ec) acceptor_->set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_->bind(endpoint, ec);
    if (!ec) acceptor_->listen(net::socket_base::max_listen_connections, ec);
    if (ec) {
      acceptor_->close(ec);
      return false;
    }
    port_ = acceptor_->local_endpoint().port();
    return true;
  }

  int port() const { return port_; }

  void Run() {
    if (stopping_ || !acceptor_->is_open()) return;
    Accept();
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread runs context 0 itself: with four contexts, three
    // threads are spawned.
    for (std::size_t i = 1; i < pool_.size(); ++i) threads.emplace_back([this, i] { pool_[i]->run(); });
    pool_.front()->run();
    for (auto& thread : threads) thread.join();
  }

  void Stop() {
    if (stopping_.exchange(true)) return;
    net::post(*pool_.front(), [this] {
      beast::error_code ignored;
      pause_->cancel();
      acceptor_->close(ignored);
      connections_.ForEach([](const std::shared_ptr<Connection>& connection) { connection->Stop(); });
      // Connections still open when the drain time is over are closed, whatever they are doing.
      drain_->expires_after(options_.limits.drainTimeout);
      drain_->async_wait([this](beast::error_code ec) {
        if (ec) return;
        connections_.ForEach([](const std::shared_ptr<Connection>& connection) { connection->Abort(); });
      });
      connections_.WhenEmpty([this] { net::post(*pool_.front(), [this] { drain_->cancel(); }); });
      for (auto& work : work_) work.reset();  // each thread ends once its connections have
    });
  }

 private:
  // Connections are dealt out to the pool's contexts in turn; each context runs on one thread.
  void Accept() {
    // With four contexts, sockets go to 0, 1, 2, 3, then 0 again. The socket is tied to `next`,
    // but this handler still runs on the acceptor's own context.
    net::io_context& next = *pool_[nextContext_++ % pool_.size()];
    acceptor_->async_accept(next, [this](beast::error_code ec, tcp::socket socket) {
      if (stopping_ || !acceptor_->is_open()) return;
      // Retrying at once would fail again and spin until a descriptor is freed. Other errors
      // concern a single connection, so accepting goes straight on.
      if (ec == net::error::no_descriptors || ec == net::error::no_buffer_space) {
        pause_->expires_after(ACCEPT_PAUSE);
        return pause_->async_wait([this](beast::error_code waited) {
          if (!waited && !stopping_) Accept();
        });
      }
      if (!ec) Admit(std::move(socket));
      Accept();
    });
  }

  void Admit(tcp::socket socket) {
    beast::error_code ec;
    const auto remote = socket.remote_endpoint(ec);
    if (ec) return;
    socket.set_option(tcp::no_delay(true), ec);
    const net::ip::address peer = Unmapped(remote.address());
    // Near the cap, the connection that has waited longest for its request makes room for each new one, so slow
    // heads cannot keep fresh clients out. At the cap the new one comes in over it by the one being closed.
    std::shared_ptr<Connection> longest = connections_.NearlyFull() ? connections_.LongestWaiting() : nullptr;
    const bool trusted = responder_.proxies().Contains(peer);
    switch (connections_.Admit(peer, trusted, longest != nullptr)) {
      case OpenConnections::Admission::Admitted: break;
      case OpenConnections::Admission::ServerFull:
        return Refuse(socket, 503, "unavailable", "the server has too many connections");
      case OpenConnections::Admission::AddressFull:
        return Refuse(socket, 429, "rate_limited", "too many connections from this address");
    }
    if (longest) longest->Abort();
    std::make_shared<Connection>(std::move(socket), peer, context_)->Start();
  }

  Service& service_;
  HttpOptions options_;
  Metrics metrics_;
  Api api_;
  Responder responder_;
  OpenConnections connections_;
  std::atomic<bool> stopping_{false};
  ConnectionContext context_;
  std::vector<std::unique_ptr<net::io_context>> pool_;
  std::vector<net::executor_work_guard<net::io_context::executor_type>> work_;
  std::optional<tcp::acceptor> acceptor_;
  std::optional<net::steady_timer> pause_;
  std::optional<net::steady_timer> drain_;
  std::size_t nextContext_ = 0;
  int port_ = 0;
  // Last: its threads end, and post their last answers, before the contexts and the responder go.
  StoreWorkers workers_{options_.storeWorkers};
};

HttpServer::HttpServer(Service& service, HttpOptions options)
    : impl_(std::make_unique<Impl>(service, std::move(options))) {}

HttpServer::~HttpServer() = default;

bool HttpServer::Bind() { return impl_->Bind(); }

int HttpServer::port() const { return impl_->port(); }

void HttpServer::Run() { impl_->Run(); }

void HttpServer::Stop() { impl_->Stop(); }

}  // namespace backend
