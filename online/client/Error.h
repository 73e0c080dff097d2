// What a failed backend request hands its failure handler: a code, and a readable report for the log.
#pragma once

#include <string>

#include "outcome/Result.h"
#include "server/core/Result.h"

namespace online {

// The backend's error codes, and the failures on the way (ConnectionFailed, Timeout, BadResponse).
using ErrorCode = backend::ErrorCode;

// "InvalidRequest", "Unauthorized", … as the log shows them.
const char* ErrorCodeName(ErrorCode code);

struct Error {
  ErrorCode code = ErrorCode::Internal;
  int httpStatus = 0;  // 0 when no answer came
  std::string message;

  // "Unauthorized (401): the session ticket is missing, unknown or expired". The message comes from outside, so
  // control characters are replaced and its length is capped before it reaches a log line.
  std::string Report() const;
};

template <class T>
using Result = outcome::Result<T, Error>;

}  // namespace online
