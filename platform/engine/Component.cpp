/*
 * Holds a component's enabled switch, its destruction test and its name for logs, passing each
 * real change of the switch on to the owning object and the current world.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Engine {

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // The flag is already written when both are told. A component with no object or no current world
  // simply keeps the new value.
  if (_gameObject != nullptr) _gameObject->MarkChanged();
  if (World* world = World::TryCurrent()) world->ComponentEnabledChanged(*this);
}

bool Component::IsBeingDestroyed() const {
  return _destroying || _destroyCalled || (_gameObject != nullptr && _gameObject->IsBeingDestroyed());
}

std::string Component::TypeName() const {
  const std::type_index type(typeid(*this));
  std::string name = ComponentRegistry::Global().NameOf(type);
  if (!name.empty()) return name;
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so std::free must release it.
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace Engine
