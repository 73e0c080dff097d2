#include "online/client/HttpTransport.h"

#include <httplib.h>

namespace online {

namespace {

constexpr const char* JSON_TYPE = "application/json";

std::string PercentEncoded(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 0xF];
    }
  }
  return out;
}

Error TransportError(httplib::Error error) {
  const ErrorCode code = error == httplib::Error::ConnectionTimeout ? ErrorCode::Timeout : ErrorCode::ConnectionFailed;
  return {code, 0, "no answer from the server (" + httplib::to_string(error) + ")"};
}

}  // namespace

std::string EncodeTarget(const WireRequest& request) {
  std::string target;
  for (const auto& segment : request.path) target.append("/").append(PercentEncoded(segment));
  char separator = '?';
  for (const auto& [name, value] : request.query) {
    target.push_back(separator);
    target.append(PercentEncoded(name)).append("=").append(PercentEncoded(value));
    separator = '&';
  }
  return target;
}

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
  httplib::Headers headers = {{"Accept", JSON_TYPE}};
  if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
  const std::string target = EncodeTarget(request);
  httplib::Result result = request.method == "POST" ? client_->Post(target.c_str(), headers, request.body, JSON_TYPE)
                                                    : client_->Get(target.c_str(), headers);
  WireResponse response;
  if (!result) {
    response.failure = TransportError(result.error());
    return response;
  }
  response.status = result->status;
  response.body = std::move(result->body);
  return response;
}

void HttpTransport::Abort() { client_->stop(); }

}  // namespace online
