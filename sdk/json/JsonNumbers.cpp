#include "sdk/json/JsonNumbers.h"

#include <charconv>

namespace RdmNS {
namespace {

template <class T>
std::string Shortest(T value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // An exponent form gets a point in its mantissa ("1.0e-07"), so the SDK reader, which takes
  // a number without a point for an integer, reads it back as the same float.
  const auto exponent = text.find('e');
  if (exponent != std::string::npos && text.find('.') == std::string::npos) text.insert(exponent, ".0");
  return text;
}

}  // namespace

std::string ShortestFloatText(float value) { return Shortest(value); }

std::string ShortestDoubleText(double value) { return Shortest(value); }

}  // namespace RdmNS
