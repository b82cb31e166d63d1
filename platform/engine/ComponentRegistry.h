// Maps component type names (as written in scene and template JSON) to factories and field
// setters. One registry per process; register types at start-up, before scenes load.
// Registering a name again replaces it (a warning when the C++ type differs). Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace Engine {

using FieldSetter = std::function<void(Component&, const nlohmann::json&, FieldContext&)>;

struct ComponentTypeInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> create;
  std::map<std::string, FieldSetter, std::less<>> fields;
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentTypeInfo& info) : _info(info) {}

  // A public data member read with ReadField (see FieldCodec.h for the JSON of each type).
  template <class M>
  ComponentTypeBuilder& Field(std::string name, M T::*member) {
    _info.fields[std::move(name)] = [member](Component& c, const nlohmann::json& value, FieldContext& context) {
      ReadField(value, static_cast<T&>(c).*member, context);
    };
    return *this;
  }
  // A custom setter, for values that need more than a member write; throw FieldError on bad input.
  ComponentTypeBuilder& Setter(std::string name, std::function<void(T&, const nlohmann::json&, FieldContext&)> set) {
    _info.fields[std::move(name)] = [set = std::move(set)](Component& c, const nlohmann::json& value,
                                                           FieldContext& context) {
      set(static_cast<T&>(c), value, context);
    };
    return *this;
  }

 private:
  ComponentTypeInfo& _info;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Global();

  template <class T>
  ComponentTypeBuilder<T> Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    ComponentTypeInfo& info = Add(std::move(name), std::type_index(typeid(T)));
    info.create = [] {
      auto component = std::make_unique<T>();
      Detail::ComponentTraits::Describe<T>(*component);
      return std::unique_ptr<Component>(std::move(component));
    };
    return ComponentTypeBuilder<T>(info);
  }

  const ComponentTypeInfo* Find(std::string_view name) const;
  // The registered name of a C++ type; empty when it is not registered.
  std::string NameOf(std::type_index type) const;
  void Remove(std::string_view name);

 private:
  ComponentTypeInfo& Add(std::string name, std::type_index type);
  std::map<std::string, ComponentTypeInfo, std::less<>> _types;
};

}  // namespace Engine
