// A plain socket to a server on loopback, for tests that need what a library client hides: a chosen source
// address, bytes sent exactly as written (pipelined, trickled, malformed), and whether the server closed.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace servertest {

struct RawAnswer {
  int status = 0;
  std::string head;  // status line and header fields
  std::string body;
  bool closes = false;  // "Connection: close"

  // The value of a header field (the first of that name, in any case), or empty.
  std::string Header(std::string_view name) const;
};

class RawConnection {
 public:
  // Connects from `from` (any 127.x.y.z address works on loopback); throws when the connection fails.
  explicit RawConnection(int port, const std::string& from = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // False when the server has closed or reset the connection.
  bool Send(std::string_view bytes);
  // The next answer, or nullopt when the connection ends or nothing whole comes within `timeout`. The answer to a
  // HEAD request has no body, whatever its Content-Length says.
  std::optional<RawAnswer> Read(std::chrono::milliseconds timeout = std::chrono::seconds(5), bool toHead = false);
  // True when the server closes (or resets) the connection within `timeout`, reading away any answer.
  bool ClosedWithin(std::chrono::milliseconds timeout);
  // Takes at most `max` bytes of what has arrived or arrives within `timeout`, and throws them away; returns how
  // many, or nullopt once the connection has ended.
  std::optional<std::size_t> Discard(std::size_t max, std::chrono::milliseconds timeout);

 private:
  // Appends what arrives within `timeout`; false at the end of the stream, an error or the timeout.
  bool Receive(std::chrono::steady_clock::time_point deadline);

  int fd_ = -1;
  std::string buffer_;
};

// "GET PATH HTTP/1.1" with a Host field and `extra` header lines (each ending in "\r\n").
std::string GetRequest(std::string_view path, std::string_view extra = "");

}  // namespace servertest
