/*
 * Turns a backend error into one bounded line for the log: the code's name, the HTTP status if
 * there was one, and the cleaned message.
 */
#include "online/client/Error.h"

#include <string_view>

namespace online {

namespace {

constexpr std::size_t MAX_MESSAGE_BYTES = 300;

// Printable characters only; a cut never splits a UTF-8 sequence.
std::string Sanitized(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The cut waits for a byte that starts a character. A three-byte character begun at byte 299
    // is finished, giving 302 bytes before the ellipsis, while a text of exactly 300 bytes gets
    // none.
    if (out.size() >= MAX_MESSAGE_BYTES && (c & 0xC0) != 0x80) {
      out += "…";
      break;
    }
    out += (c < 0x20 || c == 0x7F) ? ' ' : static_cast<char>(c);
  }
  return out;
}

}  // namespace

const char* ErrorCodeName(ErrorCode code) {
  switch (code) {
    case ErrorCode::InvalidRequest: return "InvalidRequest";
    case ErrorCode::Unauthorized: return "Unauthorized";
    case ErrorCode::NotFound: return "NotFound";
    case ErrorCode::PayloadTooLarge: return "PayloadTooLarge";
    case ErrorCode::RateLimited: return "RateLimited";
    case ErrorCode::Internal: return "Internal";
    case ErrorCode::Unavailable: return "Unavailable";
    case ErrorCode::ConnectionFailed: return "ConnectionFailed";
    case ErrorCode::Timeout: return "Timeout";
    case ErrorCode::BadResponse: return "BadResponse";
  }
  // Reached only by a value outside the cases above.
  return "Internal";
}

std::string Error::Report() const {
  std::string report = ErrorCodeName(code);
  if (httpStatus != 0) report += " (" + std::to_string(httpStatus) + ")";
  if (!message.empty()) report += ": " + Sanitized(message);
  return report;
}

}  // namespace online
