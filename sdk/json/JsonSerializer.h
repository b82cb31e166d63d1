// Internal to sdk/json: the writer behind Json::Serialize, appending to one growing text.
#pragma once

#include "sdk/json/JsonValue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace RdmNS {

class JsonSerializer {
 public:
  JsonSerializer() = default;
  // Goes on writing after what `text` holds.
  explicit JsonSerializer(std::string text) : _builder(std::move(text)) {}

  void Reserve(std::size_t bytes) { _builder.reserve(bytes); }
  std::string Take() { return std::move(_builder); }
  void SerializeValue(const JsonValue& value);
  void SerializeString(std::string_view text);

 private:
  void SerializeObject(const JsonObject& object);
  void SerializeArray(const JsonArray& array);
  void SerializeOther(const JsonValue& value);
  void AppendUnit(char16_t unit);

  std::string _builder;
};

}  // namespace RdmNS
