// The outcome of reading outside text: a value, or the reason it was refused.
#pragma once

#include <optional>
#include <string>
#include <utility>

template <class T>
struct Parsed {
  std::optional<T> value;
  std::string error;

  static Parsed Ok(T v) { return {std::move(v), {}}; }
  static Parsed Fail(std::string why) { return {std::nullopt, std::move(why)}; }
  explicit operator bool() const { return value.has_value(); }
};
