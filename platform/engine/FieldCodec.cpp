/*
 * Does the non-template part of reading fields: checks the JSON's shape, converts it, and throws
 * FieldError quoting the bad value. ReadField picks one of these functions by the field's type.
 * References and assets are resolved through the FieldContext, and there null gives a null pointer
 * while a name that resolves to nothing is an error.
 */
#include "platform/engine/FieldCodec.h"

#include <algorithm>

namespace Engine::Detail {

std::string DescribeJson(const nlohmann::json& value) {
  std::string text = value.dump();
  // Keeps messages short: 61 bytes of JSON become 57 plus three dots, 60 in all.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

float ReadFloat(const nlohmann::json& value) {
  if (!value.is_number()) throw FieldError("expected a number, got " + DescribeJson(value));
  const double d = value.get<double>();
  // Checked after narrowing, since 1e39 is finite as a double but infinite as a float.
  if (!std::isfinite(static_cast<float>(d))) throw FieldError("number out of range: " + DescribeJson(value));
  return static_cast<float>(d);
}

Floats ReadFloats(const nlohmann::json& value, std::size_t min, std::size_t max, const char* what) {
  // Capping max at the capacity keeps the loop below inside the fixed array.
  if (!value.is_array() || value.size() < min || value.size() > std::min(max, Floats::Capacity)) {
    throw FieldError(std::string("expected ") + what + ", got " + DescribeJson(value));
  }
  Floats out;
  for (const auto& item : value) out.values[out.count++] = ReadFloat(item);
  return out;
}

Color ReadColor(const nlohmann::json& value) {
  if (value.is_string()) {
    if (const auto color = Color::FromHex(value.get<std::string>())) return *color;
    throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + DescribeJson(value));
  }
  const auto f = ReadFloats(value, 3, 4, "a colour [r, g, b, a] or \"#RRGGBBAA\"");
  // Three numbers mean an opaque colour: [1, 0, 0] gets alpha 1.
  return {f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
}

GameObject* ReadObjectRef(const nlohmann::json& value, FieldContext& context) {
  if (value.is_null()) return nullptr;
  // The order matters: indexing a const JSON object needs the key to exist.
  if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
    throw FieldError("expected a reference {\"ref\": \"path\"}, got " + DescribeJson(value));
  }
  const std::string path = value["ref"].get<std::string>();
  GameObject* object = context.ResolveObject(path);
  if (object == nullptr) throw FieldError("reference '" + path + "' names no object in this scene or template");
  return object;
}

// Null means that no name was given, and ReadField then searches by type. A name that matches
// nothing throws instead, so a typo cannot quietly select another component.
Component* ReadNamedComponent(const nlohmann::json& value, GameObject& object) {
  const auto it = value.find("component");
  if (it == value.end()) return nullptr;
  if (!it->is_string()) throw FieldError("\"component\" must be a type name, got " + DescribeJson(*it));
  const std::string name = it->get<std::string>();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.GetComponentAt(i);
    if (c->TypeName() == name) return c;
  }
  throw FieldError("'" + object.Path() + "' has no component '" + name + "'");
}

std::shared_ptr<const Asset> ReadAsset(const nlohmann::json& value, AssetType type, FieldContext& context) {
  if (value.is_null()) return nullptr;
  if (!value.is_object() || !value.contains("asset") || !value["asset"].is_string()) {
    throw FieldError("expected an asset {\"asset\": \"logical/path\"}, got " + DescribeJson(value));
  }
  const std::string path = value["asset"].get<std::string>();
  auto asset = context.LoadAsset(path, type);
  if (asset == nullptr) throw FieldError(std::string(ToString(type)) + " asset '" + path + "' not found");
  return asset;
}

}  // namespace Engine::Detail
