// The writes sent to the backend over an AsyncTransport that no answer has reached yet, kept in the preference
// store. A page closed or reloaded while a write is on its way, or waits its turn, takes it away with the
// transport; the next start finds it here and the client sends it again. The backend's writes set values, so a
// write that did arrive may arrive twice without harm. Nothing secret is kept: no session ticket.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Prefs.h"
#include "online/client/Transport.h"

namespace online {

class Outbox {
 public:
  static constexpr std::string_view KEY = "BACKEND_OUTBOX";
  static constexpr std::size_t MAX_WRITES = 20;  // beyond this the oldest is let go

  // Reads what an earlier run left; an unreadable entry is dropped with a warning.
  explicit Outbox(engine::Prefs& prefs);

  // The writes an earlier run left, oldest first, by their keys; they stay kept until Done.
  const std::vector<std::pair<std::uint64_t, WireRequest>>& writes() const { return writes_; }
  // Keeps a write; its key. Saved at once, as is Done.
  std::uint64_t Keep(const WireRequest& request);
  void Done(std::uint64_t key);

 private:
  void Store();

  engine::Prefs& prefs_;
  std::vector<std::pair<std::uint64_t, WireRequest>> writes_;
  std::uint64_t nextKey_ = 1;
};

// The stored form: a JSON array of {"method", "path", "query", "body"}; nothing when the text is not one.
std::string EncodeWrites(const std::vector<WireRequest>& writes);
std::optional<std::vector<WireRequest>> DecodeWrites(std::string_view text);

}  // namespace online
