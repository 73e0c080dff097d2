// What a failed backend request hands its failure handler: a code, and a readable report for the log.
#pragma once

#include <string>
#include <string_view>

namespace online {

enum class ErrorCode {
  // Answers of the backend.
  InvalidRequest,   // 400: malformed, or a field out of its limits
  Unauthorized,     // 401: not signed in, or the session expired
  NotFound,         // 404
  PayloadTooLarge,  // 413
  RateLimited,      // 429
  Internal,         // 500, or any other status
  // Failures on the way.
  ConnectionFailed,  // no connection, TLS refused, or the embedded database could not be opened
  Timeout,
  BadResponse,  // an answer that is not the JSON the request expects
};

// "InvalidRequest", "Unauthorized", … as the log shows them.
const char* ErrorCodeName(ErrorCode code);
// The code of the backend's wire name ("invalid_request", …), Internal for an unknown one.
ErrorCode ErrorCodeFromWire(std::string_view name);

struct Error {
  ErrorCode code = ErrorCode::Internal;
  int httpStatus = 0;  // 0 when no answer came
  std::string message;

  // "Unauthorized (401): the session ticket is missing, unknown or expired". The message comes from outside, so
  // control characters are replaced and its length is capped before it reaches a log line.
  std::string Report() const;
};

}  // namespace online
