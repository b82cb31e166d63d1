#include "sdk/json/JsonValue.h"

namespace RdmNS {

void JsonObject::Set(std::string key, JsonValue value) {
  const auto it = _index.find(key);
  if (it != _index.end()) {
    _members[it->second].second = std::move(value);
    return;
  }
  _index.emplace(key, _members.size());
  _members.push_back(JsonMember{std::move(key), std::move(value)});
}

const JsonValue* JsonObject::Find(std::string_view key) const {
  const auto it = _index.find(std::string(key));
  return it == _index.end() ? nullptr : &_members[it->second].second;
}

}  // namespace RdmNS
