/*
 * Turns the argument list into a CommandLine, starting from defaults and letting each flag and
 * value pair overwrite or extend a field. The small parsers above the main function check a value
 * and write it straight into the options. They may leave a field half changed on failure, which
 * does no harm because the first failure drops the whole result and returns only a message.
 */
#include "server/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <thread>

#include "server/http/Cors.h"

namespace backend {

namespace {

// Succeeds only if the number uses up the whole text, so "80x", "+80" and an empty string all
// fail. `out` may already hold an out-of-range number when this returns false.
bool ParseInt(std::string_view text, int min, int max, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}

// The comparison with 0 also turns away NaN, which compares false with everything.
bool ParseDouble(std::string_view text, double& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// Accepts 1 to 1048576, so 0 is never a way to switch a limit off here. `out` is left alone on
// failure.
bool ParseCount(std::string_view text, std::size_t& out) {
  int value = 0;
  if (!ParseInt(text, 1, 1 << 20, value)) return false;
  out = static_cast<std::size_t>(value);
  return true;
}

// Seconds, fractions allowed, more than 0 and at most an hour.
bool ParseSeconds(std::string_view text, std::chrono::milliseconds& out) {
  double seconds = 0;
  if (!ParseDouble(text, seconds) || seconds <= 0 || seconds > 3600) return false;
  // The fraction of a millisecond is cut off: 1.5 gives 1500 ms, while 0.0005 would give 0 and is
  // raised to 1 ms, so a positive time never becomes zero.
  out = std::chrono::milliseconds(std::max<std::int64_t>(1, static_cast<std::int64_t>(seconds * 1000)));
  return true;
}

// Appends, so repeating the flag builds up a list; a bad value adds nothing.
bool ParseCidr(std::string_view text, std::vector<Cidr>& out) {
  const auto cidr = Cidr::Parse(text);
  if (cidr) out.push_back(*cidr);
  return cidr.has_value();
}

// "RATE/BURST", or "0" for no limit.
bool ParseRate(std::string_view text, RateLimit& out) {
  if (text == "0") {
    // Replaces the non-zero default already stored in the field.
    out = {};
    return true;
  }
  // "100/400" gives 100 per second and a burst of 400. A second slash fails, as the burst must be
  // a number to its end.
  const auto slash = text.find('/');
  return slash != std::string_view::npos && ParseDouble(text.substr(0, slash), out.ratePerSecond) &&
         ParseDouble(text.substr(slash + 1), out.burst) && out.burst >= 1;
}

// "HOST:PORT" or "[V6HOST]:PORT".
bool ParseListen(std::string_view text, HttpOptions& out) {
  // The last colon splits off the port, because an IPv6 host has colons of its own: "[::1]:8080"
  // gives host "::1" and port 8080. An empty host is refused here, which also keeps front() below
  // valid.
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
  // hardware_concurrency() may return 0 when the count is unknown.
  line.http.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Copied before the flags are read, so --threads alone doesn't change the store's threads: with
  // 8 cores, "--threads 2" leaves them at 8.
  line.http.storeWorkers.threads = line.http.threads;
  line.http.api.perAddress = {100, 400};
  line.http.api.perPlayer = {30, 200};
  line.http.api.newAccountsPerNetwork = {0.2, 20};
  line.http.api.newAccounts = {20, 200};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (i + 1 >= args.size()) {
      error = "missing value after " + flag;
      return std::nullopt;
    }
    // Takes the next argument as the value whatever it looks like, even if it starts with "--",
    // and moves past it.
    const std::string& value = args[++i];
    bool ok = true;
    if (flag == "--listen") {
      ok = ParseListen(value, line.http);
    } else if (flag == "--db") {
      line.db = value;
    } else if (flag == "--threads") {
      ok = ParseInt(value, 1, 1024, line.http.threads);
    } else if (flag == "--store-threads") {
      ok = ParseInt(value, 1, 1024, line.http.storeWorkers.threads);
    } else if (flag == "--store-queue") {
      ok = ParseCount(value, line.http.storeWorkers.queueMax);
    } else if (flag == "--rate-per-address") {
      ok = ParseRate(value, line.http.api.perAddress);
    } else if (flag == "--new-accounts-per-address") {
      ok = ParseRate(value, line.http.api.newAccountsPerNetwork);
    } else if (flag == "--new-accounts") {
      ok = ParseRate(value, line.http.api.newAccounts);
    } else if (flag == "--rate-per-player") {
      ok = ParseRate(value, line.http.api.perPlayer);
    } else if (flag == "--trusted-proxy") {
      ok = ParseCidr(value, line.http.trustedProxies);
    } else if (flag == "--metrics-from") {
      ok = ParseCidr(value, line.http.metricsFrom);
    } else if (flag == "--access-log") {
      ok = value == "on" || value == "off";
      line.accessLog = value == "on";
    } else if (flag == "--web") {
      line.http.webRoot = value;
      ok = !value.empty();
    } else if (flag == "--cors-origin") {
      line.http.corsOrigins.push_back(value);
      ok = Cors::IsOrigin(value);
    } else if (flag == "--max-connections") {
      ok = ParseCount(value, line.http.limits.connections.total);
    } else if (flag == "--max-connections-per-address") {
      ok = ParseCount(value, line.http.limits.connections.perAddress);
    } else if (flag == "--public-value-max") {
      ok = ParseCount(value, line.limits.publicValueMaxBytes);
    } else if (flag == "--public-bytes-per-player") {
      ok = ParseCount(value, line.limits.publicBytesPerPlayer);
    } else if (flag == "--reports-to-hide") {
      // ParseCount needs a size_t to write to, while this limit is a signed 64-bit field.
      std::size_t reports = 0;
      ok = ParseCount(value, reports);
      line.limits.reportsToHide = static_cast<std::int64_t>(reports);
    } else if (flag == "--head-timeout") {
      ok = ParseSeconds(value, line.http.limits.headTimeout);
    } else if (flag == "--body-timeout") {
      ok = ParseSeconds(value, line.http.limits.bodyTimeout);
    } else if (flag == "--answer-timeout") {
      ok = ParseSeconds(value, line.http.limits.answerTimeout);
    } else if (flag == "--drain-timeout") {
      ok = ParseSeconds(value, line.http.limits.drainTimeout);
    } else if (flag == "--idle-timeout") {
      ok = ParseSeconds(value, line.http.limits.idleTimeout);
    } else {
      error = "unknown option " + flag;
      return std::nullopt;
    }
    if (!ok) {
      error = "bad value for " + flag;
      return std::nullopt;
    }
  }
  // Catches both a missing --db and an empty value; the form of the URL isn't checked here.
  if (line.db.empty()) {
    error = "--db sqlite:PATH or --db postgresql://… is required";
    return std::nullopt;
  }
  return line;
}

}  // namespace backend
