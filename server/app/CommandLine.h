// The options of starwindow-server:
//   --listen HOST:PORT            address to serve on (default 127.0.0.1:8080; [::1]:PORT for IPv6)
//   --db sqlite:PATH | postgresql://…
//   --threads N                   worker threads (default: one per core)
//   --rate-per-address RATE/BURST requests per second and burst per client address (default 100/400; 0 = off)
//   --rate-per-player RATE/BURST  the same per signed-in player (default 30/200; 0 = off)
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/http/HttpServer.h"

namespace backend {

struct CommandLine {
  HttpOptions http;
  std::string db;
};

// nullopt and a message in `error` for a bad or incomplete command line.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

}  // namespace backend
