// A value or the reason there is none: what the crypto and codec functions return instead of
// throwing, so outside input never ends in an exception or a half-made value.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Engine::Crypto {

template <class T>
class Result {
 public:
  static Result Success(T value) { return Result(std::move(value), {}); }
  static Result Failure(std::string error) { return Result(std::nullopt, std::move(error)); }

  bool IsOk() const { return _value.has_value(); }
  explicit operator bool() const { return IsOk(); }
  // Only valid when IsOk().
  const T& Value() const& { return *_value; }
  T&& Value() && { return std::move(*_value); }
  // Empty when IsOk().
  const std::string& Error() const { return _error; }

 private:
  Result(std::optional<T> value, std::string error) : _value(std::move(value)), _error(std::move(error)) {}

  std::optional<T> _value;
  std::string _error;
};

}  // namespace Engine::Crypto
