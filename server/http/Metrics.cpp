/*
 * Collects request and store-call timings and renders them as Prometheus text. Request and
 * StoreCall add to counters and histograms in memory from whichever thread calls them, and Text
 * prints the totals when asked. One mutex guards all of that state. The gauges are not stored
 * here: the caller reads them first and passes them in.
 */
#include "server/http/Metrics.h"

#include <cstdio>

namespace backend {

namespace {

std::string Number(double value) {
  char text[32];
  // Keeps nine significant digits, so 0.25 prints as "0.25" but 1234567890 as "1.23456789e+09";
  // counts that must stay exact go through std::to_string instead.
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

void Head(std::string& out, std::string_view name, std::string_view type, std::string_view help) {
  out.append("# HELP ").append(name).append(" ").append(help).append("\n");
  out.append("# TYPE ").append(name).append(" ").append(type).append("\n");
}

void Gauge(std::string& out, std::string_view name, std::string_view help, double value) {
  Head(out, name, "gauge", help);
  out.append(name).append(" ").append(Number(value)).append("\n");
}

}  // namespace

void Metrics::Histogram::Add(double seconds) {
  for (std::size_t i = 0; i < BOUNDS.size(); ++i) {
    // Buckets are cumulative, as the format requires: with bounds 0.1, 0.5 and 1, a value of 0.3
    // raises the last two. A value above every bound shows up only in count, which Write prints as
    // the +Inf bucket.
    if (seconds <= BOUNDS[i]) ++below[i];
  }
  ++count;
  sum += seconds;
}

void Metrics::Histogram::Write(std::string& out, std::string_view name, std::string_view labels) const {
  // Labels arrive as finished name="value" pairs without braces; when there are none, the comma
  // before "le" and the braces on _sum and _count must go too.
  const std::string comma = labels.empty() ? "" : ",";
  for (std::size_t i = 0; i < BOUNDS.size(); ++i) {
    out.append(name).append("_bucket{").append(labels).append(comma).append("le=\"").append(Number(BOUNDS[i]));
    out.append("\"} ").append(std::to_string(below[i])).append("\n");
  }
  out.append(name).append("_bucket{").append(labels).append(comma).append("le=\"+Inf\"} ");
  out.append(std::to_string(count)).append("\n");
  const std::string braces = labels.empty() ? "" : "{" + std::string(labels) + "}";
  out.append(name).append("_sum").append(braces).append(" ").append(Number(sum)).append("\n");
  out.append(name).append("_count").append(braces).append(" ").append(std::to_string(count)).append("\n");
}

// The route is later printed unescaped inside quotes, so it must hold no quote, backslash or
// newline.
void Metrics::Request(std::string_view route, int status, double seconds) {
  const std::lock_guard lock(mutex_);
  ++requests_[{std::string(route), status}];
  auto histogram = latency_.find(route);
  if (histogram == latency_.end()) histogram = latency_.emplace(std::string(route), Histogram{}).first;
  histogram->second.Add(seconds);
}

void Metrics::StoreCall(double seconds) {
  const std::lock_guard lock(mutex_);
  storeCalls_.Add(seconds);
}

std::string Metrics::Text(const Gauges& gauges) const {
  std::string out;
  // Held for the whole rendering, so a route's request counts add up to its histogram's count.
  const std::lock_guard lock(mutex_);
  Head(out, "starwindow_http_requests_total", "counter", "Requests answered, by route and status.");
  for (const auto& [key, count] : requests_) {
    out.append("starwindow_http_requests_total{route=\"").append(key.first).append("\",status=\"");
    out.append(std::to_string(key.second)).append("\"} ").append(std::to_string(count)).append("\n");
  }
  Head(out, "starwindow_http_request_duration_seconds", "histogram",
       "Time from a request's head to its answer, by route.");
  for (const auto& [route, histogram] : latency_) {
    histogram.Write(out, "starwindow_http_request_duration_seconds", "route=\"" + route + "\"");
  }
  Head(out, "starwindow_store_call_duration_seconds", "histogram", "Time of an API call on a store worker.");
  storeCalls_.Write(out, "starwindow_store_call_duration_seconds", "");
  Gauge(out, "starwindow_open_connections", "Connections open now.", static_cast<double>(gauges.openConnections));
  Gauge(out, "starwindow_store_queue_depth", "API calls waiting for a store worker.",
        static_cast<double>(gauges.queuedStoreCalls));
  Gauge(out, "starwindow_board_entries", "Leaderboard entries held in memory.",
        static_cast<double>(gauges.boardEntries));
  Head(out, "starwindow_accounts_created_total", "counter", "Accounts created since the process started.");
  out.append("starwindow_accounts_created_total ").append(std::to_string(gauges.accountsCreated)).append("\n");
  return out;
}

}  // namespace backend
