// A request target ("/path?query", or "http://host/path?query") split and percent-decoded: the path keeps '+',
// the query turns it into a space. A '%' not followed by two hex digits stays as it is, and so does an encoded
// slash in the path ("%2F"), which names a character of a segment, never a separator.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace backend {

struct Target {
  std::string path;
  std::multimap<std::string, std::string> query;
};

Target ParseTarget(std::string_view target);

}  // namespace backend
