// One argument of StringExtension::Format: numbers, booleans, characters and texts are kept as
// they are and rendered when the format asks (invariant culture); anything else with an
// operator<< is rendered once, when the argument is made. A null text or nullptr renders as "".
// Views of lvalue texts are kept, so an argument must not outlive what it was made from.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace Qorvin {

template <typename T>
concept Streamable = requires(std::ostream& os, const T& value) { os << value; };

class FormatArg {
 public:
  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(bool value) : _value(value) {}
  FormatArg(char value) : _value(value) {}
  template <std::signed_integral I>
    requires(!std::same_as<I, char>)
  FormatArg(I value) : _value(static_cast<std::int64_t>(value)) {}
  template <std::unsigned_integral U>
    requires(!std::same_as<U, bool> && !std::same_as<U, char>)
  FormatArg(U value) : _value(static_cast<std::uint64_t>(value)) {}
  FormatArg(float value) : _value(value) {}
  FormatArg(double value) : _value(value) {}
  FormatArg(const char* text) : _value(text == nullptr ? std::string_view() : std::string_view(text)) {}
  FormatArg(std::string_view text) : _value(text) {}
  FormatArg(const std::string& text) : _value(std::string_view(text)) {}
  FormatArg(std::string&& text) : _value(std::move(text)) {}
  template <Streamable T>
    requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, std::string_view> &&
             !std::is_same_v<T, std::nullptr_t>)
  FormatArg(const T& value) : _value(Render(value)) {}

  // Appends the argument's text for the format specifier spec (the part after ':', maybe
  // empty). Returns false when the specifier does not apply to this kind of value.
  bool AppendTo(std::string& out, std::string_view spec) const;

 private:
  template <typename T>
  static std::string Render(const T& value) {
    std::ostringstream stream;
    stream << value;
    return std::move(stream).str();
  }

  std::variant<std::monostate, bool, char, std::int64_t, std::uint64_t, float, double,
               std::string_view, std::string>
      _value;
};

}  // namespace Qorvin
