/*
 * Sends raw bytes over a blocking TCP socket and cuts HTTP answers out of what comes back.
 * Received bytes collect in one buffer; Read removes a single answer from its front and leaves the
 * rest, so pipelined answers come out in order. ClosedWithin throws away what it receives, so it
 * belongs after the last Read, while Discard empties the buffer before it turns to the socket.
 */
#include "RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace servertest {

namespace {

// The address must be numeric, since inet_pton resolves no names. Port 0 leaves the choice to the
// kernel, which the local end relies on.
sockaddr_in Address(const std::string& ip, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1) throw std::invalid_argument("bad address " + ip);
  return address;
}

// Changes ASCII letters alone and keeps the length, so a position found in the lowered copy is
// valid in the original.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

}  // namespace

RawConnection::RawConnection(int port, const std::string& from) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in local = Address(from, 0);
  const sockaddr_in remote = Address("127.0.0.1", port);
  const int on = 1;
  // Without this, small writes could be held back and merged, and a trickled request would not
  // arrive in pieces.
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  // Binding before connecting is what sets the source address. The destructor does not run when a
  // constructor throws, so the socket is closed here.
  if (fd_ < 0 || bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      connect(fd_, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
    if (fd_ >= 0) close(fd_);
    throw std::runtime_error("cannot connect from " + from);
  }
}

RawConnection::~RawConnection() { close(fd_); }

bool RawConnection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // The kernel may take just part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
    // into an error instead of a SIGPIPE that would end the test program.
    const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool RawConnection::Receive(std::chrono::steady_clock::time_point deadline) {
  // The deadline is a fixed point in time, so repeated calls share one timeout however slowly the
  // bytes trickle in.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  pollfd p{fd_, POLLIN, 0};
  if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
  char chunk[16 * 1024];
  const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
  if (n <= 0) return false;
  buffer_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::string RawAnswer::Header(std::string_view name) const {
  const std::string lower = Lower(head);
  // The line break and the colon make the whole name match: "Allow" is searched as "\r\nallow:"
  // and cannot hit a longer name.
  const std::string key = "\r\n" + Lower(std::string(name)) + ":";
  const auto at = lower.find(key);
  if (at == std::string::npos) return {};
  const auto start = head.find_first_not_of(' ', at + key.size());
  // The last field has no line break after it, because Read cuts the head off before the blank
  // line.
  const auto end = head.find("\r\n", at + key.size());
  return head.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::optional<RawAnswer> RawConnection::Read(std::chrono::milliseconds timeout, bool toHead) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::size_t end;
  while ((end = buffer_.find("\r\n\r\n")) == std::string::npos) {
    if (!Receive(deadline)) return std::nullopt;
  }
  RawAnswer answer;
  answer.head = buffer_.substr(0, end);
  if (answer.head.rfind("HTTP/1.", 0) != 0 || answer.head.size() < 12) return std::nullopt;
  // In "HTTP/1.1 200" the code starts at offset 9 and ends at 12, which is why shorter heads were
  // refused above.
  answer.status = std::stoi(answer.head.substr(9, 3));
  const std::string lower = Lower(answer.head);
  answer.closes = lower.find("\r\nconnection: close") != std::string::npos;
  std::size_t length = 0;
  if (const auto at = lower.find("\r\ncontent-length:"); at != std::string::npos && !toHead) {
    // The searched text is 17 characters long, and stoul skips the space and stops at the line
    // break. Without this field the body counts as empty.
    length = std::stoul(lower.substr(at + 17));
  }
  while (buffer_.size() < end + 4 + length) {
    if (!Receive(deadline)) return std::nullopt;
  }
  answer.body = buffer_.substr(end + 4, length);
  buffer_.erase(0, end + 4 + length);
  return answer;
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    // Less than a millisecond left would round to 0 and make poll spin, so it waits for at least
    // 1.
    if (poll(&p, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0) continue;
    char chunk[16 * 1024];
    if (recv(fd_, chunk, sizeof chunk, 0) <= 0) return true;
  }
  return false;
}

std::optional<std::size_t> RawConnection::Discard(std::size_t max, std::chrono::milliseconds timeout) {
  if (!buffer_.empty()) {
    const std::size_t taken = std::min(max, buffer_.size());
    buffer_.erase(0, taken);
    return taken;
  }
  pollfd p{fd_, POLLIN, 0};
  // Zero means that nothing came in time, which callers can tell from the empty result for an
  // ended connection.
  if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return 0;
  char chunk[16 * 1024];
  const ssize_t n = recv(fd_, chunk, std::min(max, sizeof chunk), 0);
  if (n <= 0) return std::nullopt;
  return static_cast<std::size_t>(n);
}

std::string GetRequest(std::string_view path, std::string_view extra) {
  std::string request = "GET ";
  request.append(path).append(" HTTP/1.1\r\nHost: test\r\n").append(extra).append("\r\n");
  return request;
}

}  // namespace servertest
