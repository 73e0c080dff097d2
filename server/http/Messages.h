// The HTTP messages the front reads and sends, and the API's error shape for answers it makes itself.
#pragma once

#include <string_view>
#include <variant>

#include "server/http/Network.h"

namespace backend {

using HttpRequest = http::request<http::string_body>;
using HttpAnswer = http::response<http::string_body>;
using FileAnswer = http::response<http::file_body>;
using HttpReply = std::variant<HttpAnswer, FileAnswer>;

// A JSON answer, not to be cached.
HttpAnswer JsonAnswer(int status, std::string body);
// {"error": CODE, "message": TEXT}, as the API answers its errors.
HttpAnswer ErrorAnswer(int status, std::string_view code, std::string_view message);

}  // namespace backend
