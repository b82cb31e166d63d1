#include "sdk/json/Json.h"

#include "sdk/json/JsonParser.h"
#include "sdk/json/JsonSerializer.h"

#include <utility>

namespace RdmNS {

JsonValue Json::Deserialize(std::string_view json) { return JsonParser(json).ParseValue(); }

std::string Json::Serialize(const JsonValue& value) {
  JsonSerializer serializer;
  // Room for a small document (most of the SDK's): one allocation instead of several regrowths.
  serializer.Reserve(128);
  serializer.SerializeValue(value);
  return serializer.Take();
}

void Json::AppendString(std::string& out, std::string_view text) {
  JsonSerializer serializer(std::move(out));
  serializer.SerializeString(text);
  out = serializer.Take();
}

}  // namespace RdmNS
