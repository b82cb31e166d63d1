#include "platform/json/JsonMapper.h"

namespace Engine::Json {

std::string Detail::TypeName(const nlohmann::json& value) {
  if (value.is_number_integer()) return "an integer";
  if (value.is_number()) return "a number";
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "a value";
  }
}

ReadResult<nlohmann::json> ParseJsonText(std::string_view text) {
  try {
    return {nlohmann::json::parse(text), {}};
  } catch (const nlohmann::json::exception& error) {
    return {std::nullopt, std::string("not JSON: ") + error.what()};
  }
}

}  // namespace Engine::Json
