// Turns a JSON field value into a C++ field, by the field's type:
//   bool; integers; float/double; std::string; Vector2 [x, y]; Vector3 [x, y] or [x, y, z];
//   Color [r, g, b], [r, g, b, a] or "#RRGGBB[AA]"; Rect [x, y, width, height];
//   Handle<GameObject> {"ref": "path"}; Handle<SomeComponent> {"ref": "path"} (the first such
//   component there) or {"ref": "path", "component": "TypeName"}; std::shared_ptr<const A> of
//   an asset type {"asset": "logical/path"}; std::vector<X> as a JSON array of X; null empties
//   references and assets. A bad value throws FieldError with the reason.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/FieldContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Engine {

namespace Detail {
std::string DescribeJson(const nlohmann::json& value);
float ReadFloat(const nlohmann::json& value);
// Up to four numbers read in place (a field read makes no list of its own).
struct Floats {
  static constexpr std::size_t Capacity = 4;
  std::array<float, Capacity> values{};
  std::size_t count = 0;
  float operator[](std::size_t i) const { return values[i]; }
  std::size_t size() const { return count; }
};
// Throws FieldError unless value is an array of min..max numbers; max is at most Floats::Capacity.
Floats ReadFloats(const nlohmann::json& value, std::size_t min, std::size_t max, const char* what);
Color ReadColor(const nlohmann::json& value);
// The object a {"ref": ...} value names; nullptr for null. Throws FieldError when unresolved.
GameObject* ReadObjectRef(const nlohmann::json& value, FieldContext& context);
// The component a reference names when it says "component": "TypeName" (else nullptr).
Component* ReadNamedComponent(const nlohmann::json& value, GameObject& object);
std::shared_ptr<const Asset> ReadAsset(const nlohmann::json& value, AssetType type, FieldContext& context);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
template <class T>
struct IsAssetPtr : std::false_type {};
template <class T>
  requires std::is_base_of_v<Asset, T>
struct IsAssetPtr<std::shared_ptr<const T>> : std::true_type {};
}  // namespace Detail

template <class T>
void ReadField(const nlohmann::json& value, T& out, FieldContext& context) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) throw FieldError("expected true or false, got " + Detail::DescribeJson(value));
    out = value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!value.is_number()) throw FieldError("expected an integer, got " + Detail::DescribeJson(value));
    const double d = value.get<double>();
    if (std::trunc(d) != d || d < static_cast<double>(std::numeric_limits<T>::lowest()) ||
        d > static_cast<double>(std::numeric_limits<T>::max())) {
      throw FieldError("expected an integer in range, got " + Detail::DescribeJson(value));
    }
    out = static_cast<T>(d);
  } else if constexpr (std::is_floating_point_v<T>) {
    out = static_cast<T>(Detail::ReadFloat(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) throw FieldError("expected a text, got " + Detail::DescribeJson(value));
    out = value.get<std::string>();
  } else if constexpr (std::is_same_v<T, Vector2>) {
    const auto f = Detail::ReadFloats(value, 2, 2, "[x, y]");
    out = {f[0], f[1]};
  } else if constexpr (std::is_same_v<T, Vector3>) {
    const auto f = Detail::ReadFloats(value, 2, 3, "[x, y, z]");
    out = {f[0], f[1], f.size() > 2 ? f[2] : 0.0f};
  } else if constexpr (std::is_same_v<T, Rect>) {
    const auto f = Detail::ReadFloats(value, 4, 4, "[x, y, width, height]");
    out = {f[0], f[1], f[2], f[3]};
  } else if constexpr (std::is_same_v<T, Color>) {
    out = Detail::ReadColor(value);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    ReadField(value, raw, context);
    out = static_cast<T>(raw);
  } else if constexpr (Detail::IsHandle<T>::value) {
    using Target = std::remove_cvref_t<decltype(*out.Get())>;
    GameObject* object = Detail::ReadObjectRef(value, context);
    if (object == nullptr) {
      out = T();
    } else if constexpr (std::is_same_v<Target, GameObject>) {
      out = T(object);
    } else {
      Target* component = nullptr;
      if (Component* named = Detail::ReadNamedComponent(value, *object)) {
        component = dynamic_cast<Target*>(named);
        if (component == nullptr) throw FieldError("the named component has the wrong type for this field");
      } else {
        component = object->GetComponent<Target>();
      }
      if (component == nullptr) {
        throw FieldError("'" + value.at("ref").get<std::string>() + "' has no component of the field's type");
      }
      out = T(component);
    }
  } else if constexpr (Detail::IsAssetPtr<T>::value) {
    using A = typename T::element_type;
    auto asset = Detail::ReadAsset(value, std::remove_const_t<A>::StaticType, context);
    if (asset == nullptr) {
      out = nullptr;
    } else {
      out = std::dynamic_pointer_cast<A>(asset);
      if (out == nullptr) throw FieldError("asset has the wrong type for this field");
    }
  } else if constexpr (Detail::IsVector<T>::value) {
    if (!value.is_array()) throw FieldError("expected a list, got " + Detail::DescribeJson(value));
    T list;
    list.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      typename T::value_type item{};
      try {
        ReadField(value[i], item, context);
      } catch (const FieldError& e) {
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
      list.push_back(std::move(item));
    }
    out = std::move(list);
  } else {
    static_assert(sizeof(T) == 0, "no JSON reading for this field type; register a setter function");
  }
}

}  // namespace Engine
