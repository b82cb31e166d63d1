/*
 * Holds the mapper's non-template helpers: type names for error texts, float widening for the
 * writer, and parsing that turns exceptions into a ReadResult.
 */
#include "platform/json/JsonMapper.h"

#include <cstdlib>

namespace Engine::Json {

std::string Detail::TypeName(const Value& value) {
  // Must come first, as is_number is true for integers too.
  if (value.is_number_integer()) return "an integer";
  if (value.is_number()) return "a number";
  switch (value.type()) {
    case Value::value_t::null: return "null";
    case Value::value_t::boolean: return "a boolean";
    case Value::value_t::string: return "a text";
    case Value::value_t::array: return "an array";
    case Value::value_t::object: return "an object";
    default: return "a value";
  }
}

// Goes through the shortest text: 0.1f becomes "0.1" and then the double 0.1, where a plain cast
// would print as 0.10000000149011612.
double Detail::ShortestDouble(float value) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc()) return static_cast<double>(value);
  double result = 0.0;
  const auto parsed = std::from_chars(text, end, result);
  // Non-finite floats have no JSON form; they fall through to nlohmann's null.
  return parsed.ec == std::errc() ? result : static_cast<double>(value);
}

ReadResult<Value> ParseJsonText(std::string_view text) {
  try {
    return {Value::parse(text), {}};
  } catch (const Value::exception& error) {
    return {std::nullopt, std::string("not JSON: ") + error.what()};
  }
}

}  // namespace Engine::Json
