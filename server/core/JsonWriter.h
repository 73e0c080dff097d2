// Writes compact JSON into a string, member by member: the API's answers are built this way rather than as a
// document tree, which costs several allocations per member. Text must be well-formed UTF-8 (the service
// stores only checked text); quotes, backslashes and control characters are escaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

class JsonWriter {
 public:
  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view text);
  JsonWriter& Int(std::int64_t value);
  JsonWriter& Bool(bool value);
  // A value another JsonWriter made.
  JsonWriter& Raw(std::string_view json);

  std::size_t size() const { return out_.size(); }

  std::string Take() { return std::move(out_); }

 private:
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);
  void Separate();
  void Quoted(std::string_view text);

  std::string out_;
  bool needComma_ = false;
};

}  // namespace backend
