// Component lookup by integer type id. Every C++ type asked about (component classes and the
// interfaces components implement) gets a small id once per process; each component carries the
// id of its own most-derived type, set when it is attached. Whether a type "is a" T, and where
// its T part sits, is worked out with one dynamic_cast the first time that pair is seen and read
// from a table afterwards, so a lookup in a frame is an integer compare or a table read, never a
// walk of the type hierarchy or a type-name comparison. Ids are thread-safe to obtain; the cast
// table is kept per thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Component;

using ComponentTypeId = std::uint32_t;

namespace Detail {

// 0 is never a valid id: it marks a component whose type has not been looked up yet.
ComponentTypeId TypeIdOfType(const std::type_info& type);

// Where the To part of a concrete type sits relative to its Component part, or NoCast.
inline constexpr std::ptrdiff_t NoCast = PTRDIFF_MIN;
using DynamicCastFn = const void* (*)(const Component&);
std::ptrdiff_t ComponentCastOffset(const Component& component, ComponentTypeId concrete, ComponentTypeId to,
                                   DynamicCastFn cast);

template <class To>
const void* DynamicCastTo(const Component& component) {
  return dynamic_cast<const To*>(&component);
}

}  // namespace Detail

template <class T>
ComponentTypeId ComponentTypeIdOf() {
  static const ComponentTypeId id = Detail::TypeIdOfType(typeid(T));
  return id;
}

}  // namespace Engine
