// Internal to sdk/json: the writer behind Json::Serialize, appending to one growing text.
#pragma once

#include "sdk/json/JsonValue.h"

#include <string>
#include <string_view>

namespace RdmNS {

class JsonSerializer {
 public:
  std::string Take() { return std::move(_builder); }
  void SerializeValue(const JsonValue& value);

 private:
  void SerializeObject(const JsonObject& object);
  void SerializeArray(const JsonArray& array);
  void SerializeString(std::string_view text);
  void SerializeOther(const JsonValue& value);
  void AppendUnit(char16_t unit);

  std::string _builder;
};

}  // namespace RdmNS
