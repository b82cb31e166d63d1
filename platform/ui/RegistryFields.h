// Registration helpers for component fields: members a type inherits, and enums read from
// their name or their number. Used by the UI and effects registrations. Main thread only.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ComponentRegistry.h"

namespace Engine::Registry {

template <class E>
using EnumNames = std::initializer_list<std::pair<const char*, E>>;

// The registry's builder takes members of T itself; this one also takes members T inherits.
template <class T>
struct Fields {
  ComponentTypeBuilder<T> builder;

  template <class B, class M>
  Fields& Field(std::string name, M B::*member) {
    builder.Setter(std::move(name), [member](T& component, const nlohmann::json& value, FieldContext& context) {
      ReadField(value, component.*member, context);
    });
    return *this;
  }
  Fields& Setter(std::string name, std::function<void(T&, const nlohmann::json&, FieldContext&)> set) {
    builder.Setter(std::move(name), std::move(set));
    return *this;
  }
};

template <class T>
Fields<T> Register(ComponentRegistry& registry, const char* name) {
  return Fields<T>{registry.Register<T>(name)};
}

// An enum field from its name or its number; anything else is a field error.
template <class T, class E, class B>
void EnumField(Fields<T>& builder, const char* field, E B::*member, EnumNames<E> names) {
  // The list outlives registration: copy it.
  std::vector<std::pair<const char*, E>> table(names);
  builder.Setter(field, [member, table](T& component, const nlohmann::json& value, FieldContext&) {
    if (value.is_string()) {
      for (const auto& [name, e] : table) {
        if (value.get<std::string>() == name) {
          component.*member = e;
          return;
        }
      }
      throw FieldError("unknown value '" + value.get<std::string>() + "'");
    }
    if (value.is_number_integer()) {
      for (const auto& [name, e] : table) {
        if (static_cast<long long>(e) == value.get<long long>()) {
          component.*member = e;
          return;
        }
      }
    }
    throw FieldError("expected one of the value names or numbers");
  });
}

}  // namespace Engine::Registry
