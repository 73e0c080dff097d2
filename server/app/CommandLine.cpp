#include "server/app/CommandLine.h"

#include <charconv>
#include <thread>

namespace backend {

namespace {

bool ParseInt(std::string_view text, int min, int max, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}

bool ParseDouble(std::string_view text, double& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// "RATE/BURST", or "0" for no limit.
bool ParseRate(std::string_view text, RateLimit& out) {
  if (text == "0") {
    out = {};
    return true;
  }
  const auto slash = text.find('/');
  return slash != std::string_view::npos && ParseDouble(text.substr(0, slash), out.ratePerSecond) &&
         ParseDouble(text.substr(slash + 1), out.burst) && out.burst >= 1;
}

// "HOST:PORT" or "[V6HOST]:PORT".
bool ParseListen(std::string_view text, HttpOptions& out) {
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view host = text.substr(0, colon);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return false;
    host = host.substr(1, host.size() - 2);
  }
  out.host = std::string(host);
  return ParseInt(text.substr(colon + 1), 0, 65535, out.port);
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  line.http.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  line.http.api.perAddress = {100, 400};
  line.http.api.perPlayer = {30, 200};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (i + 1 >= args.size()) {
      error = "missing value after " + flag;
      return std::nullopt;
    }
    const std::string& value = args[++i];
    bool ok = true;
    if (flag == "--listen") {
      ok = ParseListen(value, line.http);
    } else if (flag == "--db") {
      line.db = value;
    } else if (flag == "--threads") {
      ok = ParseInt(value, 1, 1024, line.http.threads);
    } else if (flag == "--rate-per-address") {
      ok = ParseRate(value, line.http.api.perAddress);
    } else if (flag == "--rate-per-player") {
      ok = ParseRate(value, line.http.api.perPlayer);
    } else {
      error = "unknown option " + flag;
      return std::nullopt;
    }
    if (!ok) {
      error = "bad value for " + flag;
      return std::nullopt;
    }
  }
  if (line.db.empty()) {
    error = "--db sqlite:PATH or --db postgresql://… is required";
    return std::nullopt;
  }
  return line;
}

}  // namespace backend
