// Outcome of a backend call: a value, or an error with one of the six error codes.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace backend {

enum class ErrorCode {
  InvalidRequest,   // malformed, or a field out of its limits
  Unauthorized,     // no session ticket, or one that is unknown or expired
  NotFound,         // unknown account, player or route
  PayloadTooLarge,  // request body above the limit
  RateLimited,      // too many requests from this address or player
  Internal,         // storage failure
};

// "invalid_request", "unauthorized", "not_found", "payload_too_large", "rate_limited", "internal".
const char* ErrorCodeName(ErrorCode code);
// 400, 401, 404, 413, 429, 500.
int HttpStatus(ErrorCode code);

struct Error {
  ErrorCode code = ErrorCode::Internal;
  std::string message;
};

// The value of calls that answer nothing but success.
struct Done {};

template <class T>
class Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<0>(v_); }
  T& value() & { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

}  // namespace backend
