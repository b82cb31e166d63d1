// Weak handles to scene objects and components: a {slot, generation} pair looked up in the
// current world's slot table. A handle reads as empty once its target is destroyed, when no
// world exists, or in another world; generations are unique across the process, so a reused
// slot never revives an old handle. Get() is a bounds check and a compare. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/engine/WorldObject.h"

namespace Engine {

namespace Detail {
struct HandleSlot {
  WorldObject* object = nullptr;
  std::uint64_t generation = 0;  // 0: free
};
// The current world's slot table, kept up to date by the world so Get() can be inlined. Empty
// when no world exists.
struct HandleTable {
  const HandleSlot* slots = nullptr;
  std::size_t size = 0;
};
inline HandleTable currentHandleTable;

// The live object in that slot of the current world if its generation matches, else nullptr.
inline WorldObject* ResolveHandle(std::uint32_t slot, std::uint64_t generation) noexcept {
  const HandleTable& table = currentHandleTable;
  if (generation == 0 || slot >= table.size) return nullptr;
  const HandleSlot& s = table.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}
}  // namespace Detail

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: an empty handle reads naturally as nullptr
  // Implicit so a pointer to a live object can be passed wherever a handle is taken.
  Handle(T* target) {  // NOLINT
    if (target != nullptr) {
      const WorldObject& base = *target;
      _slot = base.HandleSlot();
      _generation = base.HandleGeneration();
    }
  }
  Handle(T& target) : Handle(&target) {}  // NOLINT
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Handle(const Handle<U>& other) : _slot(other.Slot()), _generation(other.Generation()) {}  // NOLINT

  T* Get() const noexcept {
    WorldObject* object = Detail::ResolveHandle(_slot, _generation);
    return object != nullptr ? static_cast<T*>(object) : nullptr;
  }
  bool IsAlive() const noexcept { return Get() != nullptr; }
  explicit operator bool() const noexcept { return IsAlive(); }
  // Undefined on an empty handle, as for a null pointer: check first or use Get().
  T* operator->() const noexcept { return Get(); }
  T& operator*() const noexcept { return *Get(); }

  void Reset() noexcept {
    _slot = 0;
    _generation = 0;
  }
  // True for a handle that was never set (an expired handle is not null, only dead).
  bool IsNull() const noexcept { return _generation == 0; }

  std::uint32_t Slot() const noexcept { return _slot; }
  std::uint64_t Generation() const noexcept { return _generation; }

  // Compares with nullptr as "reads as empty", so a destroyed target equals nullptr.
  friend bool operator==(const Handle& a, std::nullptr_t) noexcept { return !a.IsAlive(); }
  template <class U>
  friend bool operator==(const Handle& a, const Handle<U>& b) noexcept {
    return a.Slot() == b.Slot() && a.Generation() == b.Generation();
  }

  // Rebuilds a handle from its parts; used by containers that store handles in raw form.
  static Handle FromParts(std::uint32_t slot, std::uint64_t generation) {
    Handle h;
    h._slot = slot;
    h._generation = generation;
    return h;
  }

 private:
  std::uint32_t _slot = 0;
  std::uint64_t _generation = 0;
};

// Handle<Base> to Handle<Derived>: empty when the target is gone or is not a Derived.
template <class To, class From>
Handle<To> HandleCast(const Handle<From>& from) {
  return Handle<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace Engine

template <class T>
struct std::hash<Engine::Handle<T>> {
  std::size_t operator()(const Engine::Handle<T>& h) const noexcept {
    return std::hash<std::uint64_t>{}(h.Generation() ^ (static_cast<std::uint64_t>(h.Slot()) << 40));
  }
};
