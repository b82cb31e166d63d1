// Registration helpers for component fields: members a type inherits, properties written
// through their setters, and enums read from their name or their number. Every field written
// into a built component bumps its object's subtree version (a property's setter only when the
// value changes), so walks that kept their results redo them. Used by the UI and effects
// registrations. Main thread only.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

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
      component.GetGameObject().MarkChanged();
    });
    return *this;
  }
  // A value read into a copy of the current one, then handed to the setter.
  template <class B, class V, class S>
  Fields& Property(std::string name, V (B::*get)() const, void (B::*set)(S)) {
    builder.Setter(std::move(name), [get, set](T& component, const nlohmann::json& value, FieldContext& context) {
      std::remove_cvref_t<V> read = (component.*get)();
      ReadField(value, read, context);
      (component.*set)(std::move(read));
    });
    return *this;
  }
  Fields& Setter(std::string name, std::function<void(T&, const nlohmann::json&, FieldContext&)> set) {
    builder.Setter(std::move(name), [set = std::move(set)](T& component, const nlohmann::json& value,
                                                           FieldContext& context) {
      set(component, value, context);
      component.GetGameObject().MarkChanged();
    });
    return *this;
  }
};

template <class T>
Fields<T> Register(ComponentRegistry& registry, const char* name) {
  return Fields<T>{registry.Register<T>(name)};
}

// The enum value a JSON value names; a field error when it names none.
template <class E>
E ReadEnum(const nlohmann::json& value, const std::vector<std::pair<const char*, E>>& table) {
  if (value.is_string()) {
    for (const auto& [name, e] : table) {
      if (value.get<std::string>() == name) return e;
    }
    throw FieldError("unknown value '" + value.get<std::string>() + "'");
  }
  if (value.is_number_integer()) {
    for (const auto& [name, e] : table) {
      if (static_cast<long long>(e) == value.get<long long>()) return e;
    }
  }
  throw FieldError("expected one of the value names or numbers");
}

// An enum field from its name or its number; anything else is a field error.
template <class T, class E, class B>
void EnumField(Fields<T>& builder, const char* field, E B::*member, EnumNames<E> names) {
  // The list outlives registration: copy it.
  std::vector<std::pair<const char*, E>> table(names);
  // Fields::Setter bumps the object's version after the write.
  builder.Setter(field, [member, table](T& component, const nlohmann::json& value, FieldContext&) {
    component.*member = ReadEnum(value, table);
  });
}

// The same, handed to a property's setter.
template <class T, class E, class B>
void EnumProperty(Fields<T>& builder, const char* field, void (B::*set)(E), EnumNames<E> names) {
  std::vector<std::pair<const char*, E>> table(names);
  // Straight to the type's builder: the setter bumps the version, and only on a change.
  builder.builder.Setter(field, [set, table](T& component, const nlohmann::json& value, FieldContext&) {
    (component.*set)(ReadEnum(value, table));
  });
}

}  // namespace Engine::Registry
