/*
 * Runs one connected socket with non-blocking calls and poll, all bound by a single deadline that
 * StartRequest renews. read serves bytes from buffer_ and refills it only when it is empty, after
 * sending the gathered output. write gathers into out_, so an answer needs a Flush at its end to
 * reach the client. The object owns the descriptor and has no lock, so one thread at a time may
 * use it.
 */
#include "server/http/SocketStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace backend {

namespace {

constexpr auto REQUEST_DEADLINE = std::chrono::seconds(5);
constexpr size_t OUT_LIMIT = 64 * 1024;

void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  // For another address family the text stays empty and the port keeps its value.
  ip = text;
}

}  // namespace

SocketStream::SocketStream(int fd) : fd_(fd) {
  StartRequest();
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, peerIp_, peerPort_);
  // The call before may have shortened `length`, which is both input and output.
  length = sizeof address;
  if (getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressOf(address, localIp_, localPort_);
}

SocketStream::~SocketStream() {
  shutdown(fd_, SHUT_RDWR);
  close(fd_);
}

void SocketStream::StartRequest() { deadline_ = std::chrono::steady_clock::now() + REQUEST_DEADLINE; }

bool SocketStream::Wait(short events) const {
  while (true) {
    // Worked out again on each pass, so a poll interrupted by a signal does not get the full time
    // anew.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd_, events, 0};
    const int n = poll(&p, 1, static_cast<int>(left.count()));
    // This includes a hang-up or an error on the socket, which the following recv or send then
    // reports.
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

// poll sees only the socket, so bytes already in the buffer must be checked first or a pipelined
// request would wait for nothing.
bool SocketStream::is_readable() const { return HasBuffered() || Wait(POLLIN); }

bool SocketStream::is_writable() const { return Wait(POLLOUT); }

ssize_t SocketStream::read(char* ptr, size_t size) {
  if (!HasBuffered()) {
    if (!Flush()) return -1;  // an interim answer ("100 Continue") must go out before the body comes in
    ssize_t n = recv(fd_, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && Wait(POLLIN)) {
      n = recv(fd_, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
    }
    // 0 means the peer closed its side; -1 means an error or a passed deadline.
    if (n <= 0) return n;
    begin_ = 0;
    end_ = static_cast<size_t>(n);
  }
  // May return less than asked: with 300 bytes buffered and a size of 1000 the caller gets 300 and
  // calls again.
  const size_t n = std::min(size, end_ - begin_);
  std::memcpy(ptr, buffer_.data() + begin_, n);
  begin_ += n;
  return static_cast<ssize_t>(n);
}

ssize_t SocketStream::write(const char* ptr, size_t size) {
  // With 60000 bytes gathered, 6000 more would pass 65536, so the 60000 are sent first. A single
  // piece above the limit is still stored whole.
  if (out_.size() + size > OUT_LIMIT && !Flush()) return -1;
  out_.append(ptr, size);
  return static_cast<ssize_t>(size);
}

bool SocketStream::Flush() {
  size_t sent = 0;
  while (sent < out_.size()) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE, which would end
    // the process by default.
    const ssize_t n = send(fd_, out_.data() + sent, out_.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && Wait(POLLOUT)) {
      continue;
    } else {
      // The unsent rest is dropped, so a later Flush does not resume in the middle of a broken
      // answer.
      out_.clear();
      return false;
    }
  }
  out_.clear();
  return true;
}

void SocketStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  ip = peerIp_;
  port = peerPort_;
}

void SocketStream::get_local_ip_and_port(std::string& ip, int& port) const {
  ip = localIp_;
  port = localPort_;
}

}  // namespace backend
