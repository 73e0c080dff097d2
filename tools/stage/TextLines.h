// Splitting tool input into lines and words.
#pragma once

#include <string_view>
#include <vector>

namespace stagetool {

// Lines without their line ends ("\n" or "\r\n"); a final line end does not start another line.
std::vector<std::string_view> Lines(std::string_view text);

// Words separated by spaces or tabs.
std::vector<std::string_view> Words(std::string_view line);

// A decimal integer with an optional leading '-', and nothing else.
bool ToInt(std::string_view word, int& out);

}  // namespace stagetool
