/*
 * Turns error codes into wire names and HTTP statuses, and wire names back into codes, with one
 * table serving both name directions.
 */
#include "server/core/Result.h"

#include <array>
#include <utility>

namespace backend {

namespace {

constexpr std::array<std::pair<ErrorCode, const char*>, 7> kWireNames = {{
    {ErrorCode::InvalidRequest, "invalid_request"},
    {ErrorCode::Unauthorized, "unauthorized"},
    {ErrorCode::NotFound, "not_found"},
    {ErrorCode::PayloadTooLarge, "payload_too_large"},
    {ErrorCode::RateLimited, "rate_limited"},
    {ErrorCode::Internal, "internal"},
    {ErrorCode::Unavailable, "unavailable"},
}};

}  // namespace

const char* WireName(ErrorCode code) {
  // Codes met only on the client's side have no row, so Timeout leaves as "internal" and would be
  // read back as Internal.
  for (const auto& [known, name] : kWireNames)
    if (known == code) return name;
  return "internal";
}

std::optional<ErrorCode> FromWireName(std::string_view name) {
  for (const auto& [code, known] : kWireNames)
    if (known == name) return code;
  // An unknown name stays distinct from Internal, so the caller chooses what it means.
  return std::nullopt;
}

int HttpStatus(ErrorCode code) {
  // Without a default label, compilers can warn when a new code has no case.
  switch (code) {
    case ErrorCode::InvalidRequest: return 400;
    case ErrorCode::Unauthorized: return 401;
    case ErrorCode::NotFound: return 404;
    case ErrorCode::PayloadTooLarge: return 413;
    case ErrorCode::RateLimited: return 429;
    case ErrorCode::Unavailable: return 503;
    case ErrorCode::Internal:
    case ErrorCode::ConnectionFailed:
    case ErrorCode::Timeout:
    case ErrorCode::BadResponse: return 500;
  }
  return 500;
}

}  // namespace backend
