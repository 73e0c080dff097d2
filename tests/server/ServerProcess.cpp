/*
 * Runs the server binary as a child process and learns its port from the first line it prints. The
 * constructor returns once that line has arrived, so tests can connect at once, and SignalAndWait
 * is the one place that ends and reaps the child.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace servertest {

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::string& stderrFile) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argv = {STARWINDOW_SERVER_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  // These pointers lead into the strings of argv, which must not change before execv.
  for (auto& arg : argv) raw.push_back(arg.data());
  raw.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    if (!stderrFile.empty()) {
      const int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (err >= 0) dup2(err, STDERR_FILENO);
    }
    close(out[0]);
    close(out[1]);
    execv(raw[0], raw.data());
    // Leaves without running the test program's exit handlers in the forked copy.
    _exit(127);
  }
  // While the parent held this end open, fgets would see no end of file from a child that died.
  close(out[1]);
  FILE* stream = fdopen(out[0], "r");
  char line[256] = {};
  const bool got = std::fgets(line, sizeof line, stream) != nullptr;
  std::fclose(stream);
  const std::string text = got ? line : "";
  const auto colon = text.rfind(':');
  if (text.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
    // The destructor will not run after the throw, so the child is ended here.
    SignalAndWait(SIGKILL);
    throw std::runtime_error("starwindow-server did not start");
  }
  port_ = std::stoi(text.substr(colon + 1));
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) SignalAndWait(SIGKILL);
}

std::size_t ServerProcess::ResidentBytes() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6)) * 1024;  // in kB
  }
  return 0;
}

int ServerProcess::SignalAndWait(int signal) {
  int status = 0;
  if (pid_ <= 0) return status;
  kill(pid_, signal);
  waitpid(pid_, &status, 0);
  // Clearing the ID keeps a later call from signalling a process that has reused it.
  pid_ = -1;
  return status;
}

std::vector<std::string> TestServerArgs(const std::string& database, int threads,
                                        const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"--listen",           "127.0.0.1:0", "--db",
                                   database,             "--threads",   std::to_string(threads),
                                   "--rate-per-address", "0",           "--rate-per-player",
                                   "0"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

}  // namespace servertest
