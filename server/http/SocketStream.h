// httplib::Stream over one accepted socket that outlives a request: it keeps its read buffer between requests
// (so pipelined requests are not lost), gathers the pieces of an answer into one send, and gives each request
// a deadline, so a client that trickles bytes cannot hold a worker longer than that.
#pragma once

#include <httplib.h>

#include <array>
#include <chrono>

namespace backend {

class SocketStream : public httplib::Stream {
 public:
  explicit SocketStream(int fd);
  ~SocketStream() override;  // closes the socket
  SocketStream(const SocketStream&) = delete;
  SocketStream& operator=(const SocketStream&) = delete;

  // Starts the time allowed for the next request and its answer.
  void StartRequest();
  // Bytes already read from the socket and not yet consumed (the start of a pipelined request).
  bool HasBuffered() const { return begin_ < end_; }
  // Sends what write() gathered; false when the socket fails or the deadline passes.
  bool Flush();

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return fd_; }

 private:
  // Waits until the socket is ready for `events` or the deadline passes.
  bool Wait(short events) const;

  int fd_;
  std::string peerIp_, localIp_;
  int peerPort_ = 0, localPort_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  std::array<char, 4096> buffer_;
  size_t begin_ = 0, end_ = 0;
  std::string out_;
};

}  // namespace backend
