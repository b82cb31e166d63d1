// The base of every behaviour attached to a scene object. The world calls the lifecycle in this
// order: Awake (once, when the object is first active in the hierarchy), OnEnable, Start (once,
// before the first frame step the component takes part in), then each frame FixedUpdate (per
// fixed step), Update, LateUpdate while active and enabled; OnDisable when it stops being active
// and enabled; OnDestroy (only after Awake) when destroyed. An exception escaping a callback is
// logged as an error and the frame goes on. Components are owned by their GameObject; set up in
// Awake, not in the constructor (the object is attached after construction). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Handle.h"
#include "platform/engine/WorldObject.h"

namespace Engine {

class GameObject;

namespace Detail {
struct ComponentTraits;
}

class Component : public WorldObject {
 public:
  ~Component() override = default;

  GameObject& GetGameObject() const { return *_gameObject; }
  bool Enabled() const { return _enabled; }
  // Runs OnEnable/OnDisable at once when the object is active in the hierarchy.
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, not being destroyed: it receives frame calls.
  bool IsActiveAndEnabled() const { return _live; }
  // True from the moment its (or its object's) destruction starts, OnDisable/OnDestroy included.
  bool IsBeingDestroyed() const;
  // Goes up by one at every OnDisable (also the one before destruction), so a holder such as a
  // routine runner can tell that its host was disabled even if it was enabled again since.
  std::uint32_t DisableCount() const { return _disableCount; }

  Handle<Component> Self() { return Handle<Component>(this); }
  // The registered type name, or the C++ type name for unregistered types (for logs).
  std::string TypeName() const;
  // The id of its most-derived type; 0 until it is attached to an object.
  ComponentTypeId TypeId() const { return _typeId; }

  // Shortcuts to the owner's lookups.
  template <class T>
  T* GetComponent() const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class SceneBuilder;
  friend struct Detail::ComponentTraits;

  enum CallbackBits : std::uint8_t { UpdateBit = 1, FixedUpdateBit = 2, LateUpdateBit = 4 };

  GameObject* _gameObject = nullptr;
  ComponentTypeId _typeId = 0;
  std::uint32_t _disableCount = 0;
  // Positions in the world's per-frame lists, -1 when not listed.
  std::int32_t _updateIndex = -1;
  std::int32_t _fixedIndex = -1;
  std::int32_t _lateIndex = -1;
  std::uint8_t _callbacks = UpdateBit | FixedUpdateBit | LateUpdateBit;
  bool _enabled = true;
  bool _live = false;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  bool _destroying = false;
  bool _destroyCalled = false;
};

namespace Detail {
// Which per-frame callbacks a type overrides, found at compile time so that components without
// an Update are never visited by the Update pass. A callback hidden by access counts as
// overridden (the conservative answer).
struct ComponentTraits {
  template <class T>
  static constexpr std::uint8_t CallbackMask() {
    std::uint8_t mask = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }) {
      mask |= Component::UpdateBit;
    }
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; }) {
      mask |= Component::FixedUpdateBit;
    }
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; }) {
      mask |= Component::LateUpdateBit;
    }
    return mask;
  }
  // Called with the component's most-derived type, before it is attached.
  template <class T>
  static void Describe(Component& component) {
    component._callbacks = CallbackMask<T>();
    component._typeId = ComponentTypeIdOf<T>();
  }
};
}  // namespace Detail

// The component as a T (a component class or an interface it implements), or null.
template <class T>
T* ComponentCast(Component* component) {
  if (component == nullptr) return nullptr;
  using U = std::remove_cv_t<T>;
  constexpr bool downcast = requires(Component* c) { static_cast<U*>(c); };
  const ComponentTypeId to = ComponentTypeIdOf<U>();
  if constexpr (downcast) {
    if (component->TypeId() == to) return static_cast<U*>(component);
  }
  const std::ptrdiff_t offset =
      Detail::ComponentCastOffset(*component, component->TypeId(), to, &Detail::DynamicCastTo<U>);
  if (offset == Detail::NoCast) return nullptr;
  if constexpr (downcast) {
    return static_cast<U*>(component);
  } else {
    return static_cast<U*>(static_cast<void*>(reinterpret_cast<char*>(component) + offset));
  }
}

// HandleCast for component handles: through the type-id lookup, not a dynamic_cast.
template <class To, class From>
  requires std::is_base_of_v<Component, From>
Handle<To> HandleCast(const Handle<From>& from) {
  return Handle<To>(ComponentCast<To>(from.Get()));
}

}  // namespace Engine
