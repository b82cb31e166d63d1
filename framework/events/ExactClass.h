// Whether an object's own class is exactly T. When it is, T's final overriders are known, so the
// reference pool and the event dispatch call T's own Id and ClearRef directly (inlined, no
// virtual call); an object of a class derived from T takes the virtual calls.
#pragma once

#include <type_traits>
#include <typeinfo>

namespace Qorvin::Detail {

// True when T's own members can stand for an object's: T is concrete, so an object can be of
// exactly that class.
template <typename T>
inline constexpr bool CanBeExactly = std::is_polymorphic_v<T> && !std::is_abstract_v<T>;

// own is the type record of an object's own class.
template <typename T>
bool IsExactly(const std::type_info& own) {
  // One type record per class nearly always; the name comparison covers a class whose record is
  // duplicated across shared objects.
  return &own == &typeid(T) || own == typeid(T);
}

// An object seen as a T: its class is T or derived from it, and only T itself when T is final.
template <typename T>
bool IsExactly(const T& object) {
  if constexpr (std::is_final_v<T>) {
    return true;
  } else {
    return IsExactly<T>(typeid(object));
  }
}

}  // namespace Qorvin::Detail
