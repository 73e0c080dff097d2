// Outcome of a backend call: a value, or an error with one of the backend's error codes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "outcome/Result.h"

namespace backend {

// The codes of the backend's answers, and of the failures a client meets on the way to one. The service uses
// the first seven; the game's client reports all of them.
enum class ErrorCode {
  InvalidRequest,    // 400: malformed, or a field out of its limits
  Unauthorized,      // 401: no session ticket, or one that is unknown or expired
  NotFound,          // 404: unknown account, player or route
  PayloadTooLarge,   // 413: request body above the limit
  RateLimited,       // 429: too many requests from this address or player
  Internal,          // 500: storage failure (a client: any other status)
  Unavailable,       // 503: the store takes no writes
  ConnectionFailed,  // no connection, TLS refused, or the embedded database could not be opened
  Timeout,
  BadResponse,  // an answer that is not the JSON the request expects
};

// "invalid_request", "unauthorized", "not_found", "payload_too_large", "rate_limited", "internal",
// "unavailable"; the failures on the way, which are never sent, are "internal".
const char* WireName(ErrorCode code);
// The code of one of the seven wire names.
std::optional<ErrorCode> FromWireName(std::string_view name);
// 400, 401, 404, 413, 429, 500, 503.
int HttpStatus(ErrorCode code);

struct Error {
  ErrorCode code = ErrorCode::Internal;
  std::string message;
};

using Done = outcome::Done;

template <class T>
using Result = outcome::Result<T, Error>;

}  // namespace backend
