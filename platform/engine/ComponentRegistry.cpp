/*
 * Keeps type descriptions in a map sorted by name; Register fills entries through Add, while
 * readers look them up by name or C++ type.
 */
#include "platform/engine/ComponentRegistry.h"

#include "platform/log/Log.h"

namespace Engine {

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

ComponentTypeInfo& ComponentRegistry::Add(std::string name, std::type_index type) {
  const auto existing = _types.find(name);
  if (existing != _types.end() && existing->second.type != type) {
    Log::Warning("ComponentRegistry: '" + name + "' now names another C++ type");
  }
  ComponentTypeInfo& info = _types[name];
  // Starting from an empty entry drops the earlier factory and setters. Map nodes never move, so
  // the returned reference survives later registrations.
  info = ComponentTypeInfo{};
  info.name = std::move(name);
  info.type = type;
  return info;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
  const auto it = _types.find(name);
  return it == _types.end() ? nullptr : &it->second;
}

// Scans every entry; a type registered under two names yields the one sorting first.
std::string ComponentRegistry::NameOf(std::type_index type) const {
  for (const auto& [name, info] : _types) {
    if (info.type == type) return name;
  }
  return {};
}

void ComponentRegistry::Remove(std::string_view name) {
  const auto it = _types.find(name);
  if (it != _types.end()) _types.erase(it);
}

}  // namespace Engine
