/*
 * Keeps a list of writes in memory and mirrors it as JSON text under one preference key. The
 * constructor loads what is stored, Keep appends and Done erases, and both rewrite the whole entry
 * through Store, so the stored text follows the list after each change. The keys live only in
 * memory; the stored form holds just the requests in order.
 */
#include "online/client/Outbox.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace online {

std::string EncodeWrites(const std::vector<WireRequest>& writes) {
  nlohmann::json list = nlohmann::json::array();
  for (const WireRequest& w : writes)
    list.push_back({{"method", w.method}, {"path", w.path}, {"query", w.query}, {"body", w.body}});
  // Bytes that are not valid UTF-8 are replaced instead of making dump throw, so a write with a
  // broken string can still be stored.
  return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// All or nothing: one malformed entry makes the whole text unreadable. Member types are checked
// before conversion, since nlohmann's conversions throw on a wrong type.
std::optional<std::vector<WireRequest>> DecodeWrites(std::string_view text) {
  // With exceptions off, a syntax error yields a discarded value, which is not an array and so
  // fails the next test.
  const auto list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return std::nullopt;
  std::vector<WireRequest> writes;
  for (const auto& entry : list) {
    if (!entry.is_object()) return std::nullopt;
    const auto method = entry.find("method");
    const auto path = entry.find("path");
    const auto query = entry.find("query");
    const auto body = entry.find("body");
    if (method == entry.end() || !method->is_string() || *method != "POST") return std::nullopt;
    if (path == entry.end() || !path->is_array() || query == entry.end() || !query->is_array()) return std::nullopt;
    if (body == entry.end() || !body->is_string()) return std::nullopt;
    WireRequest w{*method, {}, {}, *body};
    for (const auto& segment : *path) {
      if (!segment.is_string()) return std::nullopt;
      w.path.push_back(segment);
    }
    for (const auto& pair : *query) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) return std::nullopt;
      w.query.emplace_back(pair[0], pair[1]);
    }
    writes.push_back(std::move(w));
  }
  return writes;
}

Outbox::Outbox(engine::Prefs& prefs) : prefs_(prefs) {
  if (!prefs_.HasKey(KEY)) return;
  const auto stored = DecodeWrites(prefs_.GetString(KEY));
  if (!stored) {
    engine::Log::Warning("backend: the writes kept from the last run cannot be read and are let go");
    prefs_.DeleteKey(KEY);
    prefs_.Save();
    return;
  }
  // Keys are dealt afresh in stored order: three stored writes get 1, 2 and 3, and the next Keep
  // returns 4. No write gets 0, which TransportClient uses for a job that is not kept.
  for (const WireRequest& w : *stored) writes_.emplace_back(nextKey_++, w);
}

std::uint64_t Outbox::Keep(const WireRequest& request) {
  // With 20 writes held, the first is erased before the new one joins, so the list stays at 20.
  if (writes_.size() >= MAX_WRITES) {
    engine::Log::Warning("backend: too many writes unanswered; the oldest is let go");
    writes_.erase(writes_.begin());
  }
  writes_.emplace_back(nextKey_, request);
  Store();
  return nextKey_++;
}

void Outbox::Done(std::uint64_t key) {
  const auto it = std::find_if(writes_.begin(), writes_.end(), [key](const auto& w) { return w.first == key; });
  // A write pushed out by the limit may still be answered later; its key is then simply not found.
  if (it == writes_.end()) return;
  writes_.erase(it);
  Store();
}

void Outbox::Store() {
  if (writes_.empty()) {
    prefs_.DeleteKey(KEY);
  } else {
    std::vector<WireRequest> list;
    for (const auto& w : writes_) list.push_back(w.second);
    prefs_.SetString(KEY, EncodeWrites(list));
  }
  prefs_.Save();
}

}  // namespace online
