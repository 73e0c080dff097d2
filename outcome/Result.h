// The outcome of work that can fail: a value, or the error that says why there is none.
//   Result<Settings, std::string> Parse(std::string_view text) {
//     if (text.empty()) return outcome::Fail("empty");
//     return Settings{...};
//   }
// An error converts implicitly too where it cannot be taken for a value (E differs from T).
#pragma once

#include <type_traits>
#include <utility>
#include <variant>

namespace outcome {

// The value of work that answers nothing but success.
struct Done {
  friend bool operator==(Done, Done) = default;
};

template <class E>
struct Failure {
  E error;
};

template <class E>
Failure<std::decay_t<E>> Fail(E&& error) {
  return {std::forward<E>(error)};
}

template <class T, class E>
class Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) requires(!std::is_same_v<T, E>) : v_(std::in_place_index<1>, std::move(error)) {}
  template <class F>
  Result(Failure<F> failure) : v_(std::in_place_index<1>, E(std::move(failure.error))) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return std::get<0>(v_); }
  T& value() & { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  const E& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, E> v_;
};

}  // namespace outcome
