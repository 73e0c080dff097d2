/*
 * Builds JSON answers; an error is first written as an object and then goes through the same path
 * as any other answer, so both carry the same headers.
 */
#include "server/http/Messages.h"

#include "server/core/JsonWriter.h"

namespace backend {

HttpAnswer JsonAnswer(int status, std::string body) {
  HttpAnswer answer;
  answer.result(static_cast<unsigned>(status));
  answer.set(http::field::content_type, "application/json");
  answer.set(http::field::cache_control, "no-store");
  answer.body() = std::move(body);
  // Sets Content-Length from the body, so the body has to be in place first.
  answer.prepare_payload();
  return answer;
}

HttpAnswer ErrorAnswer(int status, std::string_view code, std::string_view message) {
  JsonWriter body;
  body.BeginObject().Key("error").String(code).Key("message").String(message).EndObject();
  return JsonAnswer(status, body.Take());
}

}  // namespace backend
