// UTF-8 decoding and encoding. Invalid bytes decode as U+FFFD.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t ch);
size_t CountCodePoints(std::string_view text);

}  // namespace engine
