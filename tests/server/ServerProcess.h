// A starwindow-server child process for the tests: started with its arguments, its port read from the line it
// prints once listening.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace servertest {

class ServerProcess {
 public:
  // Starts the binary and waits for its "listening on HOST:PORT" line; throws when it exits first. With a
  // `stderrFile` the process's standard error goes there.
  explicit ServerProcess(const std::vector<std::string>& args, const std::string& stderrFile = {});
  // Kills the process if it still runs.
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  // The process's resident memory, from /proc.
  std::size_t ResidentBytes() const;
  // Sends the signal and waits for the exit; returns the wait status.
  int SignalAndWait(int signal);

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// The arguments of a test server on a free loopback port over `database` (a --db value), with its rate limits off;
// `extra` follow them.
std::vector<std::string> TestServerArgs(const std::string& database, int threads,
                                        const std::vector<std::string>& extra = {});

}  // namespace servertest
