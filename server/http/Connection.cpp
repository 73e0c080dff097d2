#include "server/http/Connection.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "server/core/JsonWriter.h"

namespace backend {

namespace {

constexpr std::size_t READ_CHUNK = 4096;
// Requests a connection still answers once the server stops, so that a client that keeps sending cannot hold the
// stop off.
constexpr int DRAIN_REQUESTS = 64;
// After a closing answer, what the client still sends is read and thrown away for this long, up to this much, so
// that a client sending a whole large body before it reads still gets the answer instead of a reset.
constexpr auto LINGER = std::chrono::seconds(2);
constexpr std::uint64_t LINGER_MAX_BYTES = 16 * 1024 * 1024;

bool IsParseError(const beast::error_code& ec) {
  return ec.category() == beast::http::make_error_code(http::error::bad_target).category() &&
         ec != http::error::end_of_stream && ec != http::error::partial_message;
}

}  // namespace

Connection::Connection(tcp::socket socket, net::ip::address peer, ConnectionContext& context)
    : stream_(std::move(socket)),
      peer_(std::move(peer)),
      context_(context),
      // Room for a whole head beside what a read may bring of the next request.
      buffer_(context.limits.headerMaxBytes + READ_CHUNK * 4) {}

Connection::~Connection() {
  context_.connections.Remove(this);
  context_.connections.Release(peer_);
}

void Connection::Start() {
  context_.connections.Add(shared_from_this());
  net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
}

void Connection::Stop() {
  net::post(stream_.get_executor(), [self = shared_from_this()] {
    if (self->idle_) self->stream_.cancel();
  });
}

void Connection::Abort() {
  waitingSince_ = 0;  // not picked again while the close is on its way
  net::post(stream_.get_executor(), [self = shared_from_this()] { self->stream_.close(); });
}

bool Connection::SocketHasBytes() {
  beast::error_code ec;
  const std::size_t bytes = stream_.socket().available(ec);
  return !ec && bytes > 0;
}

void Connection::MarkWaiting() {
  if (waitingSince_ != 0) return;
  waitingSince_ = std::chrono::steady_clock::now().time_since_epoch().count();
}

void Connection::WaitForRequest() {
  MarkWaiting();
  if (buffer_.size() > 0) return ReadHead();  // the next of pipelined requests
  if (context_.stopping && !SocketHasBytes()) return;
  if (buffer_.capacity() > 2 * READ_CHUNK) buffer_.shrink_to_fit();  // an idle connection keeps little memory
  idle_ = true;
  stream_.expires_after(context_.limits.idleTimeout);
  stream_.async_read_some(buffer_.prepare(READ_CHUNK),
                          beast::bind_front_handler(&Connection::OnReadable, shared_from_this()));
}

void Connection::OnReadable(beast::error_code ec, std::size_t bytes) {
  idle_ = false;
  if (!ec) {
    buffer_.commit(bytes);
    return ReadHead();
  }
  // Cancelled by Stop: a request that arrived meanwhile is still answered.
  if (ec == net::error::operation_aborted && context_.stopping && SocketHasBytes()) WaitForRequest();
}

void Connection::ReadHead() {
  MarkWaiting();
  parser_.emplace();
  parser_->header_limit(context_.limits.headerMaxBytes);
  parser_->body_limit(context_.bodyMaxBytes);
  headBytes_ = 0;
  otherMajorVersion_ = false;
  stream_.expires_after(context_.limits.headTimeout);
  ParseHead();
}

// The parser takes complete header lines as they come and checks its limit only against what is still pending,
// so the size of the whole head is counted here.
void Connection::ParseHead() {
  if (!parser_->got_some()) ReadVersion();
  while (buffer_.size() > 0 && !parser_->is_header_done()) {
    beast::error_code ec;
    const std::size_t used = parser_->put(buffer_.data(), ec);
    buffer_.consume(used);
    headBytes_ += used;
    if (ec == http::error::need_more) break;
    if (ec) return Fail(ec);
  }
  if (parser_->is_header_done()) return OnHead({});
  if (headBytes_ + buffer_.size() >= context_.limits.headerMaxBytes) return Fail(http::error::header_limit);
  stream_.async_read_some(buffer_.prepare(READ_CHUNK),
                          [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                            if (ec) return self->Fail(ec);
                            self->buffer_.commit(n);
                            self->ParseHead();
                          });
}

void Connection::OnHead(beast::error_code ec) {
  waitingSince_ = 0;
  if (ec) return Fail(ec);
  const auto& head = parser_->get();
  const std::size_t hosts = head.count(http::field::host);
  if (hosts > 1 || (hosts == 0 && head.version() >= 11)) {
    return Send(ErrorAnswer(400, "invalid_request", "a request must have one Host field"), true);
  }
  // HTTP/1.0 has no transfer codings: a request that names one has a body whose end cannot be trusted.
  if (head.version() < 11 && head.count(http::field::transfer_encoding) > 0) {
    return Fail(http::error::bad_transfer_encoding);
  }
  // A transfer coding other than a final "chunked" leaves the body's end unknown: reading on would take the rest
  // of it for the next request.
  if (parser_->get().count(http::field::transfer_encoding) > 0 && !parser_->chunked()) {
    return Fail(http::error::bad_transfer_encoding);
  }
  if (parser_->is_done()) return Answer();
  if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
    interim_.emplace(http::status::continue_, parser_->get().version());
    stream_.expires_after(context_.limits.bodyTimeout);
    return http::async_write(stream_, *interim_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->interim_.reset();
      if (!ec) self->ReadBody();
    });
  }
  ReadBody();
}

void Connection::ReadBody() {
  stream_.expires_after(context_.limits.bodyTimeout);
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnBody(ec); });
}

void Connection::OnBody(beast::error_code ec) {
  if (ec) return Fail(ec);
  Answer();
}

// Beast reads only HTTP/1.0 and HTTP/1.1. A later HTTP/1 minor version is served as HTTP/1.1, as the rules of
// HTTP versions ask, by rewriting its digit before the parser sees the request line; another major version is
// noted for a 505.
void Connection::ReadVersion() {
  const auto bytes = buffer_.data();
  char* const begin = static_cast<char*>(bytes.data());
  const std::string_view text(begin, bytes.size());
  const auto end = text.find("\r\n");
  constexpr std::string_view NAME = " HTTP/";
  if (end == std::string_view::npos || end < NAME.size() + 3) return;
  const std::size_t major = end - 3;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.substr(major - NAME.size(), NAME.size()) != NAME || !digit(text[major]) || text[major + 1] != '.' ||
      !digit(text[major + 2])) {
    return;
  }
  if (text[major] != '1') {
    otherMajorVersion_ = true;
  } else if (text[major + 2] > '1') {
    begin[major + 2] = '1';
  }
}

void Connection::Fail(beast::error_code ec) {
  if (ec == http::error::bad_version && otherMajorVersion_) {
    return Send(ErrorAnswer(505, "invalid_request", "only HTTP/1.0 and HTTP/1.1 are served"), true);
  }
  if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
    return Send(ErrorAnswer(431, "invalid_request", "the request head is too large"), true);
  }
  if (ec == http::error::body_limit) {
    return Send(ErrorAnswer(413, "payload_too_large",
                            "the body must be at most " + std::to_string(context_.bodyMaxBytes) + " bytes"),
                true);
  }
  if (IsParseError(ec)) return Send(ErrorAnswer(400, "invalid_request", "the request is malformed"), true);
}

void Connection::Answer() {
  HttpRequest request = parser_->release();
  parser_.reset();
  Asked asked{std::string(request.method_string()), request.version(), request.keep_alive(),
              std::chrono::steady_clock::now()};
  // The answer may come from a store worker: it is sent on this connection's thread, which stays running for it.
  auto executor = stream_.get_executor();
  context_.responder.Respond(
      std::move(request), peer_,
      [self = shared_from_this(), work = net::make_work_guard(executor), asked](Responder::Handled handled) {
        net::post(work.get_executor(), [self, asked, handled = std::move(handled)]() mutable {
          self->Reply(std::move(handled), asked);
        });
      });
}

void Connection::Reply(Responder::Handled handled, const Asked& asked) {
  Record(handled, asked);
  std::visit([&](auto& answer) { answer.version(asked.version); }, handled.reply);
  // While stopping, the connection closes after the last request it has received.
  const bool drained =
      context_.stopping && (++drained_ >= DRAIN_REQUESTS || (buffer_.size() == 0 && !SocketHasBytes()));
  Send(std::move(handled.reply), !asked.keepAlive || drained);
}

void Connection::Record(const Responder::Handled& handled, const Asked& asked) {
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - asked.at).count();
  int status = 0;
  std::uint64_t bytes = 0;
  std::visit(
      [&](const auto& answer) {
        status = static_cast<int>(answer.result_int());
        bytes = answer.payload_size().value_or(0);
      },
      handled.reply);
  context_.metrics.Request(handled.route, status, seconds);
  if (!context_.accessLog) return;
  const auto wall = std::chrono::system_clock::now();
  const std::time_t secondsNow = std::chrono::system_clock::to_time_t(wall);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(wall.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&secondsNow, &utc);
  char time[80];
  std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  JsonWriter line;
  line.BeginObject()
      .Key("time")
      .String(time)
      .Key("client")
      .String(handled.client)
      .Key("method")
      .String(asked.method.size() <= 16 ? asked.method : asked.method.substr(0, 16))
      .Key("route")
      .String(handled.route)
      .Key("status")
      .Int(status)
      .Key("us")
      .Int(static_cast<std::int64_t>(seconds * 1e6))
      .Key("bytes")
      .Int(static_cast<std::int64_t>(bytes))
      .EndObject();
  context_.accessLog(line.Take());
}

void Connection::Send(HttpReply reply, bool close) {
  reply_ = std::move(reply);
  stream_.expires_after(context_.limits.answerTimeout);
  std::visit(
      [&](auto& answer) {
        // An early answer to an HTTP/1.0 request is in HTTP/1.0 too.
        if (parser_ && parser_->is_header_done()) answer.version(parser_->get().version());
        answer.keep_alive(!close);
        using Serializer = http::response_serializer<typename std::decay_t<decltype(answer)>::body_type>;
        WriteSome(std::make_shared<Serializer>(answer), close);
      },
      reply_);
}

// Writes the answer piece by piece, all of it within the one deadline that Send set: a client that reads slowly
// loses the answer rather than holding the connection.
template <class Serializer>
void Connection::WriteSome(std::shared_ptr<Serializer> serializer, bool close) {
  http::async_write_some(stream_, *serializer,
                         [self = shared_from_this(), serializer, close](beast::error_code ec, std::size_t) {
                           if (ec) return;
                           if (!serializer->is_done()) return self->WriteSome(serializer, close);
                           self->reply_ = HttpAnswer{};
                           if (close) return self->Linger();
                           self->WaitForRequest();
                         });
}

void Connection::Linger() {
  beast::error_code ignored;
  stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  stream_.expires_after(std::min<std::chrono::steady_clock::duration>(LINGER, context_.limits.bodyTimeout));
  Discard();
}

void Connection::Discard() {
  buffer_.clear();
  stream_.async_read_some(
      buffer_.prepare(READ_CHUNK), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
        self->discarded_ += n;
        if (!ec && self->discarded_ < LINGER_MAX_BYTES) self->Discard();
      });
}

}  // namespace backend
