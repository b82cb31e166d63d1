#include "sdk/json/Json.h"

#include "sdk/json/JsonParser.h"
#include "sdk/json/JsonSerializer.h"

namespace RdmNS {

JsonValue Json::Deserialize(std::string_view json) { return JsonParser(json).ParseValue(); }

std::string Json::Serialize(const JsonValue& value) {
  JsonSerializer serializer;
  serializer.SerializeValue(value);
  return serializer.Take();
}

}  // namespace RdmNS
