/*
 * Performs one blocking exchange per Send and turns its outcome into a WireResponse. The
 * constructor fixes the connection's settings; Send builds the call, gathers the body through
 * httplib's callbacks and fills in either the status and body or a failure. Abort stops the same
 * client from another thread, which can cut short a Send that is still running.
 */
#include "online/client/HttpTransport.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace online {

namespace {

constexpr const char* JSON_TYPE = "application/json";

// Only a connect timeout becomes Timeout; other errors, a read timeout among them, become
// ConnectionFailed with httplib's own wording in the message.
Error TransportError(httplib::Error error) {
  const ErrorCode code = error == httplib::Error::ConnectionTimeout ? ErrorCode::Timeout : ErrorCode::ConnectionFailed;
  return {code, 0, "no answer from the server (" + httplib::to_string(error) + ")"};
}

}  // namespace

HttpTransport::HttpTransport(Options options) : client_(std::make_unique<httplib::Client>(options.server.Url())) {
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);
  client_->set_follow_location(false);
  client_->set_connection_timeout(options.connectTimeoutSeconds);
  client_->set_read_timeout(options.readTimeoutSeconds);
  client_->set_write_timeout(options.writeTimeoutSeconds);
  client_->enable_server_certificate_verification(true);
  if (!options.caCertFile.empty()) client_->set_ca_cert_path(options.caCertFile);
}

HttpTransport::~HttpTransport() = default;

WireResponse HttpTransport::Send(const WireRequest& request, const std::string& ticket) {
  httplib::Request call;
  call.method = request.method;
  call.path = EncodeTarget(request);
  call.headers = {{"Accept", JSON_TYPE}};
  if (!ticket.empty()) call.headers.emplace("Authorization", "Bearer " + ticket);
  if (request.method == "POST") {
    call.headers.emplace("Content-Type", JSON_TYPE);
    call.body = request.body;
  }
  // The body is gathered here, so an answer past the limit is cut off as it arrives instead of filling memory.
  WireResponse response;
  bool tooLarge = false;
  call.response_handler = [&](const httplib::Response& head) {
    // A missing Content-Length reads as 0 and passes here, so a chunked answer is measured only by
    // the receiver below.
    tooLarge = head.get_header_value<std::uint64_t>("Content-Length") > ANSWER_MAX_BYTES;
    return !tooLarge;
  };
  call.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
    // Checked before appending, so the body never grows past the limit; exactly 1048576 bytes
    // still pass.
    tooLarge = response.body.size() + length > ANSWER_MAX_BYTES;
    if (!tooLarge) response.body.append(data, length);
    return !tooLarge;
  };
  httplib::Result result = client_->send(call);
  // This must come before the test of result: a callback that returns false makes httplib report a
  // cancelled request, which would otherwise pass for a failed connection.
  if (tooLarge) {
    response = {};
    response.failure =
        Error{ErrorCode::BadResponse, 0, "the answer is larger than " + std::to_string(ANSWER_MAX_BYTES) + " bytes"};
    client_->stop();  // the rest of it is not read, so the connection cannot serve another request
    return response;
  }
  if (!result) {
    response = {};
    response.failure = TransportError(result.error());
    return response;
  }
  response.status = result->status;
  std::uint64_t retryAfter = 0;
  const std::string header = result->get_header_value("Retry-After");
  // Only a header made up wholly of digits counts: "120" gives 120, while a date or an absent
  // header leaves the wait at 0.
  const auto [end, ec] = std::from_chars(header.data(), header.data() + header.size(), retryAfter);
  if (ec == std::errc() && end == header.data() + header.size()) {
    // Capped at a day, 86400 seconds, while still 64 bits wide, so the cast to int cannot
    // overflow.
    response.retryAfterSeconds = static_cast<int>(std::min<std::uint64_t>(retryAfter, 24 * 60 * 60));
  }
  return response;
}

void HttpTransport::Abort() { client_->stop(); }

}  // namespace online
