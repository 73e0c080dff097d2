// starwindow-server: the game backend over HTTP, and (as `starwindow-server admin …`, Admin.h) its operators'
// commands. On SIGINT or SIGTERM it stops accepting, answers every request
// it has received within the drain time (--drain-timeout), closes what is still open, and exits. Logs go to standard error and never hold custom IDs, tickets or the database URL.
#include <pthread.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "server/app/Admin.h"
#include "server/app/CommandLine.h"
#include "server/app/OpenStore.h"
#include "server/http/HttpServer.h"

namespace {

constexpr const char* USAGE =
    "usage: starwindow-server --listen HOST:PORT --db sqlite:PATH|postgresql://... [--threads N]\n"
    "                         [--store-threads N] [--store-queue N]\n"
    "                         [--rate-per-address RATE/BURST] [--rate-per-player RATE/BURST]\n"
    "                         [--new-accounts-per-address RATE/BURST] [--new-accounts RATE/BURST]\n"
    "                         [--trusted-proxy CIDR]... [--max-connections N] [--max-connections-per-address N]\n"
    "                         [--public-value-max BYTES] [--public-bytes-per-player BYTES]\n"
    "                         [--head-timeout S] [--body-timeout S] [--answer-timeout S]\n"
    "                         [--idle-timeout S] [--drain-timeout S]\n"
    "                         [--web DIR] [--cors-origin ORIGIN]... [--metrics-from CIDR]...\n"
    "                         [--access-log on|off] [--reports-to-hide N]\n"
    "       starwindow-server admin --db URL reports | hide|restore|suspend|unsuspend PLAYER_ID\n";

std::mutex logMutex;

void LogLine(std::string_view text) {
  std::lock_guard lock(logMutex);
  std::fprintf(stderr, "starwindow-server: %.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "admin") return backend::RunAdmin({argv + 2, argv + argc}, stdout, stderr);
  std::string error;
  const auto line = backend::ParseCommandLine({argv + 1, argv + argc}, error);
  if (!line) {
    std::fprintf(stderr, "starwindow-server: %s\n%s", error.c_str(), USAGE);
    return 2;
  }

  std::error_code folderError;
  if (!line->http.webRoot.empty() && !std::filesystem::is_directory(line->http.webRoot, folderError)) {
    std::fprintf(stderr, "starwindow-server: --web %s is not a folder\n%s", line->http.webRoot.c_str(), USAGE);
    return 2;
  }

  // Signals are taken by one thread with sigwait; every other thread (the server's pool) inherits the mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  // Every connection is a descriptor: allow as many as the system lets this process have.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  // SQLite's memory statistics take a process-wide mutex on every allocation; the server never reads them.
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

  std::shared_ptr<backend::Store> store;
  try {
    store = backend::OpenStore(line->db);
  } catch (const std::exception& e) {
    LogLine(std::string("cannot open the database: ") + e.what());
    return 1;
  }
  backend::Service::Options options;
  options.limits = line->limits;
  options.onInternalError = [](std::string_view detail) { LogLine(std::string("internal error: ").append(detail)); };
  backend::Service service(store, std::move(options));
  backend::HttpOptions http = line->http;
  if (line->accessLog) {
    http.accessLog = [](std::string_view json) {
      std::lock_guard lock(logMutex);
      std::fprintf(stderr, "%.*s\n", static_cast<int>(json.size()), json.data());
    };
  }
  backend::HttpServer server(service, http);
  if (!server.Bind()) {
    LogLine("cannot listen on " + line->http.host + ":" + std::to_string(line->http.port));
    return 1;
  }

  std::atomic<bool> signalled{false};
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    signalled = true;
    LogLine(signal == SIGINT ? "SIGINT, stopping" : "SIGTERM, stopping");
    server.Stop();
  });
  std::printf("listening on %s:%d\n", line->http.host.c_str(), server.port());
  std::fflush(stdout);
  server.Run();
  if (!signalled) pthread_kill(stopper.native_handle(), SIGTERM);  // Run ended on its own: release the stopper
  stopper.join();
  LogLine("stopped");
  return 0;
}
