// One accepted connection, served by one context of the pool: it waits for a request without holding a thread (up to
// the idle timeout), reads its head and then its body each under a deadline and within the byte limits, hands
// it to the Responder, and sends the answer; pipelined requests are answered in order. Once the server stops,
// it still answers every request whose bytes have reached it, then closes, unless the drain time ends first.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <cstdint>
#include <memory>
#include <optional>

#include "server/http/HttpOptions.h"
#include "server/http/Messages.h"
#include "server/http/Metrics.h"
#include "server/http/Network.h"
#include "server/http/OpenConnections.h"
#include "server/http/Responder.h"

namespace backend {

struct ConnectionContext {
  Responder& responder;
  OpenConnections& connections;
  Metrics& metrics;
  const HttpLimits& limits;
  std::uint64_t bodyMaxBytes;
  const std::atomic<bool>& stopping;
  // Told one JSON line per answered request; empty: no access log.
  const std::function<void(std::string_view)>& accessLog;
};

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  // `peer` was admitted to `context.connections`; the connection releases it when it ends.
  Connection(tcp::socket socket, net::ip::address peer, ConnectionContext& context);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Start();
  // From any thread: an idle connection closes at once unless a request has just arrived.
  void Stop();
  // From any thread: closes the connection whatever it is doing.
  void Abort();
  // Since when (steady-clock nanoseconds) the connection has been waiting for a request or reading its head; 0
  // while it reads a body or answers.
  std::int64_t waitingSince() const { return waitingSince_; }

 private:
  void WaitForRequest();
  void OnReadable(beast::error_code ec, std::size_t bytes);
  void ReadHead();
  void ParseHead();
  void ReadVersion();
  void OnHead(beast::error_code ec);
  void ReadBody();
  void OnBody(beast::error_code ec);
  void Answer();
  struct Asked {
    std::string method;
    unsigned version;
    bool keepAlive;
    std::chrono::steady_clock::time_point at;
  };
  void Reply(Responder::Handled handled, const Asked& asked);
  void Record(const Responder::Handled& handled, const Asked& asked);
  void Send(HttpReply reply, bool close);
  template <class Serializer>
  void WriteSome(std::shared_ptr<Serializer> serializer, bool close);
  // The answer to a request that could not be read, or nothing when the client went away or timed out.
  void Fail(beast::error_code ec);
  // After a closing answer: stop sending, take what the client still sends for a moment, then close, so the
  // client reads the answer instead of a reset.
  void Linger();
  void Discard();
  bool SocketHasBytes();

  beast::tcp_stream stream_;
  net::ip::address peer_;
  ConnectionContext& context_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::optional<http::response<http::empty_body>> interim_;  // "100 Continue"
  HttpReply reply_;
  bool idle_ = false;
  std::uint64_t discarded_ = 0;
  std::size_t headBytes_ = 0;
  bool otherMajorVersion_ = false;  // the request line names HTTP/2 or later
  std::atomic<std::int64_t> waitingSince_{0};
  void MarkWaiting();
  int drained_ = 0;  // requests answered since the server began to stop
};

}  // namespace backend
